// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/lost_screen.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace traccia {

namespace {

// Xlib's handler is given no data of ours, so what it calls is kept here, once per process.
void (*releaseBeforeEnd)(void* context) = nullptr;
void* releaseContext = nullptr;

// Xlib's XIOErrorHandler; the display is not looked at.
int OnConnectionLost(void*) {
  const int cause = errno;
  if (releaseBeforeEnd != nullptr) releaseBeforeEnd(releaseContext);
  const char* name = std::getenv("DISPLAY");
  std::string line = "traccia: the graphics screen was lost: the connection to the X server";
  if (name != nullptr && *name != '\0') line += std::string(" ") + name;
  line += " broke";
  if (cause != 0) line += std::string(" (") + std::strerror(cause) + ")";
  line += "\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  _exit(1);  // Xlib may not be called again, nor SDL, which would call it
}

}  // namespace

void EndWhenTheScreenIsLost(void (*release)(void* context), void* context) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // SDL has loaded Xlib (or is linked with it): the handler is set in that same library, with
  // no dependency of the module's own on it.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using Handler = int (*)(void*);
  auto setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(xlib, "XSetIOErrorHandler"));
  if (setHandler != nullptr) {
    releaseBeforeEnd = release;
    releaseContext = context;
    setHandler(OnConnectionLost);
  }
  dlclose(xlib);  // the reference taken here; SDL's keeps it loaded
}

}  // namespace traccia
