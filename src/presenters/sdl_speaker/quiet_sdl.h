// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace traccia {

// SDL and the libraries it opens (ALSA, Wayland) write their complaints (no sound card, no
// server) on standard error, which is the user's terminal. These keep them off it.
void SilenceSdlLog();
void SilenceAlsaErrors();

// Standard error goes to /dev/null while it lives: around the calls that open a library
// which may complain, before any thread of SDL's runs.
class QuietStandardError {
 public:
  QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
  ~QuietStandardError();

 private:
  int saved_ = -1;
};

}  // namespace traccia
