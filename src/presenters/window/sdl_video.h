// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace traccia {

// Starts SDL's video on the X or Wayland server of the desktop. Never on SDL's invisible
// offscreen driver, which it would pick when there is no server: false then, with the reason.
// SDL_VIDEODRIVER, when set, chooses the driver itself. libwayland writes on standard error when
// it finds no server: the caller keeps that quiet.
bool StartSdlVideo(std::string* reason);

}  // namespace traccia
