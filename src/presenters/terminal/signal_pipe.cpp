// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/signal_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace traccia {

namespace {

// Carries signals from their handlers to the program's own loop. Forward writes the signal's
// number to the pipe as one byte, PeekSignals drains the pipe into pending, and TakeSignals hands
// that over and clears it. Signals of one kind that come before a take merge into one flag.
// CatchTerminalSignals comes first, as it makes the pipe.
int pipeEnds[2] = {-1, -1};
CaughtSignals pending;  // read from the pipe, not yet taken
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};

void Forward(int signal) {
  // write may change errno, and the handler can run between a failed call and the check of its
  // errno.
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] ssize_t written = write(pipeEnds[1], &byte, 1);
  errno = saved;
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

bool CatchTerminalSignals() {
  // The pipe outlives ReleaseTerminalSignals, so catching again only installs the handlers.
  if (pipeEnds[0] < 0) {
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  }
  for (int signal : kSignals) Install(signal, Forward);
  return true;
}

void ReleaseTerminalSignals() {
  for (int signal : kSignals) Install(signal, SIG_DFL);
}

int SignalDescriptor() { return pipeEnds[0]; }

CaughtSignals PeekSignals() {
  CaughtSignals& caught = pending;
  char bytes[64];
  ssize_t count = 0;
  // The read end is non-blocking: once the pipe is empty read returns -1 and the loop ends instead
  // of waiting.
  while ((count = read(pipeEnds[0], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      switch (bytes[i]) {
        case SIGINT: caught.interrupt = true; break;
        case SIGTERM: caught.terminate = true; break;
        case SIGHUP: caught.hangUp = true; break;
        case SIGWINCH: caught.resize = true; break;
        case SIGTSTP: caught.stop = true; break;
        case SIGCONT: caught.resumed = true; break;
        default: break;
      }
    }
  }
  return caught;
}

CaughtSignals TakeSignals() {
  const CaughtSignals caught = PeekSignals();
  pending = {};
  return caught;
}

bool SignalsPending() {
  const CaughtSignals& p = pending;
  return p.interrupt || p.terminate || p.hangUp || p.resize || p.stop || p.resumed;
}

void StopLikeTheShellAsks() {
  Install(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  // While blocked, the raised signal would only stay pending and the program would run on.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // returns once the shell continues the program
  Install(SIGTSTP, Forward);
}

}  // namespace traccia
