// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace traccia {

// What terminfo says of the terminal named by TERM: the sequences the screen is drawn with,
// and its colours.
struct TerminalDescription {
  std::string name;
  std::string moveCursor;  // cup, with its parameters still to fill in
  std::string clear;       // clear: "" where there is none
  std::string enterAlternate, leaveAlternate;  // smcup, rmcup
  std::string hideCursor, showCursor;          // civis, cnorm
  int colors = 0;
  bool rgb = false;  // the RGB capability: colours are given as 0xRRGGBB
};

// Looks the terminal up before anything is written to it. False, with the one line that says
// why, where the screen cannot be drawn: TERM unset, a name terminfo does not know, or a
// terminal that cannot move its cursor (TERM=dumb, Emacs' shell buffers, a printing terminal).
bool DescribeTerminal(TerminalDescription* description, std::string* error);

// The cup sequence for a 0-based cell.
std::string MoveCursorTo(const TerminalDescription& description, int row, int column);

}  // namespace traccia
