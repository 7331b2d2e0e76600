// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace traccia {

// One glyph as lit pixels: `width` columns by `height` rows, row 0 at the top.
struct GlyphMask {
  int width = 0;
  int height = 0;
  std::array<uint16_t, 16> rows{};  // bit c of rows[r] lights column c of row r

  bool Lit(int column, int row) const {
    return column >= 0 && column < width && row >= 0 && row < height && (rows[row] >> column & 1);
  }
  void Light(int column, int row) {
    if (column >= 0 && column < width && row >= 0 && row < height) rows[row] |= uint16_t(1u << column);
  }
};

// The console's 8 x 9 code page 437 font: the small font's characters that the stroked face lacks.
GlyphMask ConsoleGlyph8x9(uint8_t character);
// The 8 x 16 text-mode font: a text screen drawn as pixels.
GlyphMask ConsoleGlyph8x16(uint8_t character);

}  // namespace traccia
