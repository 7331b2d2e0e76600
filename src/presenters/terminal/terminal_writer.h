// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <string_view>

namespace traccia {

// Output to the terminal that never blocks the program: the bytes go as fast as the terminal
// takes them, waiting in poll() on the terminal and the signal pipe together, so that SIGINT,
// SIGTERM or SIGHUP ends the wait at once even when the terminal has stopped reading (a stalled
// ssh link, a paused terminal). It writes through a file description of its own, opened
// non-blocking, so that the shell's, shared through standard output, is never changed.
class TerminalWriter {
 public:
  TerminalWriter();
  ~TerminalWriter();
  TerminalWriter(const TerminalWriter&) = delete;
  TerminalWriter& operator=(const TerminalWriter&) = delete;

  // Writes all of bytes; false when the terminal refused them (it has gone) or a signal to end
  // came before they were all taken.
  bool Write(std::string_view bytes);
  // From now on writes wait at most ms milliseconds in all; what the terminal has not taken by
  // then is dropped. For the last words to a terminal that may not read them.
  void LimitWaiting(int ms);
  bool Limited() const { return limited_; }
  // Whether a write was left part way, perhaps in the middle of an escape sequence.
  bool CutShort() const { return cutShort_; }

 private:
  int fd_;
  bool ownFd_ = false;
  bool limited_ = false;
  std::chrono::steady_clock::time_point deadline_;
  bool cutShort_ = false;
};

}  // namespace traccia
