// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace traccia {

// The PC numbers its colours blue first (1 blue, 4 red, 6 brown); a terminal's 16 colours go
// red first (1 red, 4 blue, 3 yellow). These give the terminal colour that means the same.
int TerminalColorOf(int pcColor);
int PcColorOf(int terminalColor);

// How a terminal can show the PC palette.
enum class ColorDepth {
  kDirect,   // any RGB: the exact palette
  kSixteen,  // the terminal's own 16 colours, matched by meaning
};

// The SGR sequence that sets a text attribute (background << 4 | foreground), colours only.
std::string SgrForAttribute(uint8_t attribute, ColorDepth depth);

}  // namespace traccia
