// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "devices/display.h"
#include "presenters/terminal/terminal_colors.h"

namespace traccia {

// The text screen as lines of text with their colours, for the terminal's normal screen once
// the program has left: each row ends with the colours reset and a line end, so that the
// cursor stands below it.
std::string PrintedScreen(const TextCells& cells, ColorDepth depth);

// The character a cell shows, as Unicode; the NUL the screen starts with shows as a blank.
char32_t CellCharacter(const TextCell& cell);

}  // namespace traccia
