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
};

// Installs the handlers; false when the pipe cannot be made.
bool CatchTerminalSignals();
// Puts the default handlers back.
void ReleaseTerminalSignals();
// The descriptor that becomes readable when a signal came.
int SignalDescriptor();
// The signals caught since the last call.
CaughtSignals TakeSignals();
// SIGTSTP with its default action, which stops the program until it is continued.
void StopLikeTheShellAsks();

}  // namespace traccia
