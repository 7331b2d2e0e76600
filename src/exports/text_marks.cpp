// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/text_marks.h"

#include <cstdint>

#include "machine/cp437.h"
#include "machine/small_font.h"

namespace traccia {

namespace {

constexpr int kBaselineRow = 6;  // the capitals' lowest row in the small font

}  // namespace

TextMarks MarksOf(const PlotText& text) {
  TextMarks marks;
  const bool vertical = text.direction == TextDirection::Vertical;
  const int width = SmallFontTextWidth(text.text);
  // Vertical text is the horizontal text turned counter-clockwise, reading upward.
  const auto at = [&](int along, int row) {
    return vertical ? PlotPoint{text.x + row, text.y + width - 1 - along} : PlotPoint{text.x + along, text.y + row};
  };
  int pen = 0;
  for (const char c : text.text) {
    const uint8_t character = uint8_t(c);
    if (HasStrokeGlyph(character)) {
      for (const std::vector<PlotPoint>& stroke : StrokeGlyphStrokes(character)) {
        std::vector<PlotPoint>& run = marks.strokes.emplace_back();
        for (const PlotPoint& point : stroke) run.push_back(at(pen + point.x, point.y));
      }
    } else {
      const GlyphMask& glyph = SmallFontGlyph(character);
      for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
          if (glyph.Lit(column, row)) marks.pixels.push_back(at(pen + column, row));
    }
    pen += SmallFontGlyph(character).width;
  }
  return marks;
}

TextBaseline BaselineOf(const PlotText& text) {
  const int length = SmallFontTextWidth(text.text);
  // The foot of the baseline row is its far edge from the glyphs' tops.
  if (text.direction == TextDirection::Vertical) return {text.x + kBaselineRow + 1, text.y + length, true, length};
  return {text.x, text.y + kBaselineRow + 1, false, length};
}

std::string Cp437ToLatin1(std::string_view cp437) {
  std::string latin1;
  for (const char c : cp437) {
    const char32_t u = Cp437ToUnicode(uint8_t(c));
    latin1 += (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) ? char(u) : '?';
  }
  return latin1;
}

}  // namespace traccia
