// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/presenter.h"

namespace traccia {

// The whole program, the dialogue cycle, on the presenter's keys; prints why it ended when
// that is not the user's own N, and gives the exit status. Memory running out ends it like a
// fault of the screen: the presenter finished, one line, status 1. With sonify, each step of
// the plot's crosshair sounds the ordinates under it.
int RunProgram(Presenter& presenter, bool sonify = false);

}  // namespace traccia
