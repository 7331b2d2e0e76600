// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/screen_print.h"

#include "machine/cp437.h"

namespace traccia {

// Turns the text screen into one string, row by row, writing a colour sequence only where a cell's
// attribute differs from the one before it.
char32_t ShownCharacter(uint8_t c) { return c == 0 ? U' ' : Cp437ToUnicode(c); }

char32_t CellCharacter(const TextCell& cell) { return ShownCharacter(cell.character); }

std::string PrintedScreen(const TextCells& cells, ColorDepth depth) {
  std::string out;
  for (int row = 0; row < kTextRows; ++row) {
    // No attribute byte equals -1, so each row opens with its own colours, which the reset ending
    // the row above had cleared.
    int attribute = -1;
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = cells[row * kTextColumns + column];
      if (cell.attribute != attribute) {
        attribute = cell.attribute;
        out += SgrForAttribute(cell.attribute, depth);
      }
      AppendUtf8(out, CellCharacter(cell));
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace traccia
