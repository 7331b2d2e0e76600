// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/bitmap_font.h"

#include "machine/font_data.h"

namespace traccia {

namespace {

// Turns font rows of one byte, leftmost pixel in the highest bit, into a GlyphMask, whose lowest
// bit is column 0. The bits are thus mirrored: a row byte 0x80 is stored as 0x0001.
GlyphMask FromRows(const uint8_t* rows, int height) {
  GlyphMask mask;
  mask.width = 8;
  mask.height = height;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < 8; ++column)
      if (rows[row] & (0x80 >> column)) mask.Light(column, row);
  return mask;
}

}  // namespace

GlyphMask ConsoleGlyph8x9(uint8_t character) { return FromRows(font_data::kConsole8x9[character], 9); }

GlyphMask ConsoleGlyph8x16(uint8_t character) { return FromRows(font_data::kConsole8x16[character], 16); }

}  // namespace traccia
