// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace traccia {

// The statuses the program ends with.
enum class ExitStatus : int {
  kStopped = 0,       // N to the continue question; a window closed by its user
  kNoScreen = 1,      // no screen to show the program on
  kUsage = 2,         // a malformed command line, a bad script, a failed sample, output not written
  kInputEnded = 3,    // the keys ran out, or the terminal went away, while the program waited
  kHangUp = 129,      // 128 + SIGHUP
  kInterrupted = 130, // 128 + SIGINT
  kTerminated = 143,  // 128 + SIGTERM
};

constexpr int StatusCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace traccia
