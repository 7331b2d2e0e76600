// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace traccia {

// The PC numbers its colours blue first (1 blue, 4 red, 6 brown); a terminal's 16 colours go
// red first (1 red, 4 blue, 3 yellow). These give the terminal colour that means the same.
int TerminalColorOf(int pcColor);
int PcColorOf(int terminalColor);

// How a terminal shows the PC palette. Its own 16 (or 8) colours are never redefined: they are
// taken by meaning, and themes may tint them; the 256-colour cube and direct colour are the
// same in every theme.
enum class ColorDepth {
  kDirect,   // SGR 38;2 / 48;2: the exact palette
  k256,      // the cube entries nearest the palette (AA as AF, 55 as 5F)
  kSixteen,  // the terminal's 16 colours by meaning
  kEight,    // 8 colours, the bright foregrounds as bold
  kNone,     // no colour: reverse video for what stands on red, bold for yellow, plain the rest
};

// The 256-colour cube entry nearest a palette colour.
int CubeColorOf(int pcColor);

// The depths of the text screens and of pictures drawn in cells, from terminfo's colour count
// and RGB capability, COLORTERM and NO_COLOR. NO_COLOR takes the colour from the text alone.
struct ColorDepths {
  ColorDepth text = ColorDepth::kNone;
  ColorDepth pictures = ColorDepth::kNone;
};
ColorDepths ChooseColorDepths(int terminfoColors, bool terminfoRgb, std::string_view colorTerm,
                              std::string_view noColor);

// The SGR sequence that sets a text attribute (background << 4 | foreground). Every sequence
// sets all that any other may have set, so that they can follow one another in any order.
std::string SgrForAttribute(uint8_t attribute, ColorDepth depth);

}  // namespace traccia
