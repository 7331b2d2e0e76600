// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace traccia {

// The pane's allow-passthrough, which lets tmux hand a wrapped sequence to the terminal it runs
// in: turned on while the program needs it, and given back as it was found (unset at the pane
// before, unset after).
struct TmuxPassthrough {
  bool on = false;       // turned on by the program
  std::string before;    // the pane's own value before, "" where it had none
};

// False in `on` where tmux refuses (older than 3.3) or cannot be reached.
TmuxPassthrough TurnOnTmuxPassthrough();
void GiveBackTmuxPassthrough(TmuxPassthrough* passthrough);

}  // namespace traccia
