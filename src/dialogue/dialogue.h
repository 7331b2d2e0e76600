// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/devices.h"
#include "machine/exit_status.h"

namespace traccia {

// Runs the dialogue cycle on the devices until the user stops (kStopped, after N to the
// continue question) or input ends (kInputEnded).
ExitStatus RunDialogue(Devices& devices);

}  // namespace traccia
