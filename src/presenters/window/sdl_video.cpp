// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/sdl_video.h"

#include <SDL.h>

#include <cstdlib>

namespace traccia {

namespace {

// Picks a video driver from the environment and starts SDL's video on it. StartSdlVideo tries X
// before Wayland, each through StartDriver, and gathers the errors into one reason. An empty
// variable counts as unset throughout.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool StartDriver(const char* driver, std::string* reason) {
  if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);  // the variable still wins
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  *reason = SDL_GetError();
  return false;
}

}  // namespace

bool StartSdlVideo(std::string* reason) {
  // A driver chosen by the user is tried alone, even with no display variable set.
  if (Variable("SDL_VIDEODRIVER") != nullptr) return StartDriver(nullptr, reason);
  const char* x = Variable("DISPLAY");
  const char* wayland = Variable("WAYLAND_DISPLAY");
  if (x == nullptr && wayland == nullptr) {
    *reason = "no X or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  if (x != nullptr && StartDriver("x11", reason)) return true;
  if (x != nullptr) *reason += std::string(" (DISPLAY=") + x + ")";
  if (wayland != nullptr) {
    // Kept apart so that the Wayland error does not overwrite the X one; both are then joined with
    // "; ". After a success on Wayland, reason may still hold the X error, so it counts only when
    // false is returned.
    std::string waylandReason;
    if (StartDriver("wayland", &waylandReason)) return true;
    *reason += (x != nullptr ? "; " : "") + waylandReason + " (WAYLAND_DISPLAY=" + wayland + ")";
  }
  return false;
}

}  // namespace traccia
