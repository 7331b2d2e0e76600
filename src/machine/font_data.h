// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

// Font data compiled into the program at build time (tools/embed_fonts.cpp writes the
// definitions from Debian's font packages): the program reads no font file at run time.
namespace traccia::font_data {

// The Hershey simplex Roman face, characters 32 to 126, in Hershey units: x grows to the right,
// y downward, capitals from y = -12 to the baseline at y = 9.
struct HersheyGlyph {
  int8_t left, right;  // the glyph's horizontal extent, advance included
  uint16_t first;      // its vertices are kHersheyVertices[first .. first + count - 1]
  uint16_t count;
};
constexpr int kHersheyFirst = 32;
constexpr int kHersheyCount = 95;
constexpr int8_t kPenUp = -128;  // a vertex {kPenUp, kPenUp} lifts the pen
extern const HersheyGlyph kHersheyGlyphs[kHersheyCount];
extern const int8_t kHersheyVertices[][2];

// Console bitmap fonts in the code page 437 layout, one byte per row, bit 7 the leftmost pixel.
extern const uint8_t kConsole8x9[256][9];
extern const uint8_t kConsole8x16[256][16];

}  // namespace traccia::font_data
