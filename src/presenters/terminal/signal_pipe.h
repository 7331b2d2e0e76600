// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace traccia {

// The signals that concern the terminal, caught and passed on through a pipe, so that the
// presenter handles them in its own loop, where restoring the terminal is safe.
struct CaughtSignals {
  bool interrupt = false;  // SIGINT
  bool terminate = false;  // SIGTERM
  bool hangUp = false;     // SIGHUP
  bool resize = false;     // SIGWINCH
  bool stop = false;       // SIGTSTP
  bool resumed = false;    // SIGCONT

  // SIGINT, SIGTERM or SIGHUP: the program is to end.
  bool Ending() const { return interrupt || terminate || hangUp; }
};

// Installs the handlers; false when the pipe cannot be made.
bool CatchTerminalSignals();
// Puts the default handlers back.
void ReleaseTerminalSignals();
// The descriptor that becomes readable when a signal came.
int SignalDescriptor();
// The signals caught since the last call.
CaughtSignals TakeSignals();
// Reads the pipe without taking the signals, for a wait that must end on SIGINT, SIGTERM or
// SIGHUP but leaves the rest to the presenter: what came since the last TakeSignals.
CaughtSignals PeekSignals();
// Whether PeekSignals has read signals that are not taken yet (the pipe is empty of them).
bool SignalsPending();
// SIGTSTP with its default action, which stops the program until it is continued.
void StopLikeTheShellAsks();

}  // namespace traccia
