// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "machine/display.h"
#include "presenters/terminal/terminal_colors.h"

namespace traccia {

// The text screen as lines of text with their colours, for the terminal's normal screen once
// the program has left: each row ends with the colours reset and a line end, so that the
// cursor stands below it.
std::string PrintedScreen(const TextCells& cells, ColorDepth depth);

// The character a code page 437 byte shows, as Unicode. Code 0 (the NUL the screen starts with,
// or one typed into a text) is a blank: sent as NUL, a terminal would skip it and draw what
// follows one cell to the left.
char32_t ShownCharacter(uint8_t c);

// The character a cell shows, as Unicode.
char32_t CellCharacter(const TextCell& cell);

}  // namespace traccia
