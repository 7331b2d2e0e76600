// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "machine/bitmap_font.h"
#include "machine/plot_model.h"

namespace traccia {

// The plot's small stroked font: the Hershey simplex Roman face scaled so that capitals are
// 7 pixels high (rows 0-6, the baseline on row 6) and every glyph, descenders and brackets
// included, fits in kSmallFontHeight rows. Strokes are one pixel wide.
constexpr int kSmallFontHeight = 9;

// Characters 32 to 126; the others come from the console's bitmap font.
bool HasStrokeGlyph(uint8_t character);
// The glyph's cell: one blank column on the left, then its strokes; the width is its advance.
// An empty mask for characters without a stroked form.
GlyphMask StrokeGlyph(uint8_t character);
// The strokes that StrokeGlyph lights, in the same cell: each a run of vertices joined by
// straight lines (a run of one vertex is a dot). None for characters without a stroked form.
std::vector<std::vector<PlotPoint>> StrokeGlyphStrokes(uint8_t character);

}  // namespace traccia
