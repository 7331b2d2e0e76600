// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/sdl_speaker/quiet_sdl.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace traccia {

namespace {

void IgnoreSdlLog(void*, int, SDL_LogPriority, const char*) {}

// C linkage matches the C library that calls it; the variable arguments can go unread.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceSdlLog() { SDL_LogSetOutputFunction(IgnoreSdlLog, nullptr); }

void SilenceAlsaErrors() {
  // SDL links the ALSA library, so it is loaded already; without it there is nothing to silence.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
  // RTLD_NOLOAD still adds a reference when it finds the library, and this gives it back.
  dlclose(alsa);
}

QuietStandardError::QuietStandardError() {
  // Text buffered before the switch still belongs on the real standard error.
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  // A failed switch drops the copy, so that -1 tells the destructor there is nothing to restore.
  if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  // Whatever was buffered meanwhile must go to /dev/null before the descriptor points back.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace traccia
