// SPDX-License-Identifier: GPL-2.0-or-later
#include "devices/small_font.h"

#include <array>
#include <climits>
#include <cstdint>

namespace traccia {

namespace {

GlyphMask BuildGlyph(uint8_t character) {
  if (HasStrokeGlyph(character)) return StrokeGlyph(character);
  GlyphMask bitmap = ConsoleGlyph8x9(character);
  GlyphMask mask;
  mask.width = 1 + bitmap.width;
  mask.height = kSmallFontHeight;
  for (int row = 0; row < kSmallFontHeight; ++row) mask.rows[row] = uint16_t(bitmap.rows[row] << 1);
  return mask;
}

}  // namespace

// Rasterizing strokes is far dearer than drawing the result, and the readout writes its texts
// on every crosshair move: every glyph is made once, at the first use.
const GlyphMask& SmallFontGlyph(uint8_t character) {
  static const std::array<GlyphMask, 256> glyphs = [] {
    std::array<GlyphMask, 256> table;
    for (int c = 0; c < 256; ++c) table[c] = BuildGlyph(uint8_t(c));
    return table;
  }();
  return glyphs[character];
}

int SmallFontTextWidth(std::string_view text) {
  int64_t width = 0;
  for (char c : text) {
    width += SmallFontGlyph(static_cast<uint8_t>(c)).width;
    if (width >= INT_MAX) return INT_MAX;
  }
  return int(width);
}

}  // namespace traccia
