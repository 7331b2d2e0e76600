// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

#include "presenters/terminal/picture_area.h"
#include "presenters/terminal/protocol_choice.h"
#include "presenters/terminal/tmux_pane.h"

namespace traccia {

struct TerminalProbe {
  ProtocolPlan plan;
  TerminalGeometry geometry;
  TerminalAnswers answers;  // all zero where nothing was asked or nothing answered
  PictureLimit limit;       // the largest picture the terminal draws
  bool forcedMissing = false;  // the terminal answered, and not that it has the forced protocol
  TmuxPassthrough tmux;     // on while the plan goes through it, to be given back at the end
  std::string typedAhead;  // keys that came in while the terminal was being asked
};

// The terminal's size now, with its cell size in pixels where the window's size tells it.
TerminalGeometry WindowGeometry();

// How the plot will be shown: as forced, else as the environment says, else as the terminal
// answers its queries within about 200 ms; and the cell size, from the window or the answers.
TerminalProbe ProbeTerminal(std::optional<PictureProtocol> forced);

}  // namespace traccia
