// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/tty_output.h"

#include <unistd.h>

namespace traccia {

namespace {

// Keys come one by one, unechoed, Ctrl-C and Ctrl-Z as bytes, Enter as the CR it is.
termios ProgramModes(termios modes) {
  modes.c_lflag &= ~tcflag_t(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_iflag &= ~tcflag_t(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

}  // namespace

TtyOutput::TtyOutput() : savedModes_(tcgetattr(STDIN_FILENO, &saved_) == 0) {}

void TtyOutput::TakeKeys() {
  if (!savedModes_) return;
  const termios modes = ProgramModes(saved_);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

void TtyOutput::GiveBackKeys() {
  // At once when the terminal may not be reading: a drain would never end.
  if (savedModes_) tcsetattr(STDIN_FILENO, writer_.Limited() ? TCSANOW : TCSADRAIN, &saved_);
}

}  // namespace traccia
