#pragma once

#include "platform/devices.h"

namespace traccia {

// Runs the dialogue cycle on the devices until the user stops; the result is the exit status
// (0 after N to the continue question, 3 when input ended).
int RunDialogue(Devices& devices);

}  // namespace traccia
