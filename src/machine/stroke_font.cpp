// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/stroke_font.h"

#include <algorithm>

#include "machine/font_data.h"
#include "machine/line_raster.h"

namespace traccia {

namespace {

using font_data::HersheyGlyph;
using font_data::kPenUp;

// numerator / denominator rounded to the nearest integer, halves upward (denominator > 0).
int RoundDiv(int numerator, int denominator) {
  int twice = 2 * numerator + denominator, divisor = 2 * denominator;
  return twice >= 0 ? twice / divisor : -((-twice + divisor - 1) / divisor);
}

// Horizontally a third of a pixel per Hershey unit.
int ScaledWidth(int units) { return RoundDiv(units, 3); }

// Capitals span 21 Hershey units (y -12 to 9) and become rows 0-6: 2/7 of a pixel per unit,
// shifted up a fifth of a pixel so that the strokes of small letters (e, s, =) fall on
// separate rows.
int CapitalScaleRow(int y) { return RoundDiv((y + 12) * 10 - 7, 35); }

// Brackets and the like reach from -16 to 16: those glyphs are squeezed into the 9 rows instead.
int TallScaleRow(int y) { return RoundDiv((y + 16) * (kSmallFontHeight - 1), 32); }

const HersheyGlyph& Hershey(uint8_t character) {
  return font_data::kHersheyGlyphs[character - font_data::kHersheyFirst];
}

template <class Visit>
void ForEachVertex(const HersheyGlyph& glyph, Visit visit) {
  for (int k = 0; k < glyph.count; ++k) visit(font_data::kHersheyVertices[glyph.first + k]);
}

}  // namespace

bool HasStrokeGlyph(uint8_t character) {
  return character >= font_data::kHersheyFirst && character < font_data::kHersheyFirst + font_data::kHersheyCount;
}

namespace {

// The glyph's cell width and its strokes in the cell's pixels.
struct PlacedGlyph {
  int width = 0;
  std::vector<std::vector<PlotPoint>> strokes;
};

PlacedGlyph PlaceGlyph(uint8_t character) {
  PlacedGlyph placed;
  if (!HasStrokeGlyph(character)) return placed;
  const HersheyGlyph& glyph = Hershey(character);
  int inkLeft = 127, inkRight = -128, inkTop = 127, inkBottom = -128;
  ForEachVertex(glyph, [&](const int8_t* v) {
    if (v[0] == kPenUp) return;
    inkLeft = std::min<int>(inkLeft, v[0]);
    inkRight = std::max<int>(inkRight, v[0]);
    inkTop = std::min<int>(inkTop, v[1]);
    inkBottom = std::max<int>(inkBottom, v[1]);
  });
  if (inkLeft > inkRight) {  // the blank
    placed.width = ScaledWidth(glyph.right - glyph.left);
    return placed;
  }
  // The strokes start one column in: that column is the gap after the previous character.
  placed.width = 1 + ScaledWidth(inkRight - inkLeft) + 1;
  bool tall = CapitalScaleRow(inkTop) < 0 || CapitalScaleRow(inkBottom) >= kSmallFontHeight;
  auto column = [&](int x) { return 1 + ScaledWidth(x - inkLeft); };
  auto row = [&](int y) { return tall ? TallScaleRow(y) : CapitalScaleRow(y); };
  bool penDown = false;
  ForEachVertex(glyph, [&](const int8_t* v) {
    if (v[0] == kPenUp) {
      penDown = false;
      return;
    }
    if (!penDown) placed.strokes.emplace_back();
    placed.strokes.back().push_back({column(v[0]), row(v[1])});
    penDown = true;
  });
  return placed;
}

}  // namespace

std::vector<std::vector<PlotPoint>> StrokeGlyphStrokes(uint8_t character) { return PlaceGlyph(character).strokes; }

GlyphMask StrokeGlyph(uint8_t character) {
  GlyphMask mask;
  if (!HasStrokeGlyph(character)) return mask;
  const PlacedGlyph placed = PlaceGlyph(character);
  mask.height = kSmallFontHeight;
  mask.width = placed.width;
  for (const std::vector<PlotPoint>& stroke : placed.strokes) {
    mask.Light(stroke[0].x, stroke[0].y);  // a lone vertex still shows
    for (std::size_t k = 1; k < stroke.size(); ++k)
      RasterizeLine(stroke[k - 1].x, stroke[k - 1].y, stroke[k].x, stroke[k].y, mask.width, mask.height,
                    [&](int64_t x, int64_t y, bool) { mask.Light(int(x), int(y)); });
  }
  return mask;
}

}  // namespace traccia
