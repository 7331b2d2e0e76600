// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/bitmap_font.h"
#include "machine/stroke_font.h"

namespace traccia {

// The graphics screen's text font: the stroked face for characters 32 to 126, the console's
// 8 x 9 bitmap font for the rest of code page 437 (accented letters typed in an expression).
// Every glyph is kSmallFontHeight rows high and starts with a blank column; its width is its
// advance.
const GlyphMask& SmallFontGlyph(uint8_t character);
// Sum of the advances; saturates rather than overflow for absurdly long texts.
int SmallFontTextWidth(std::string_view text);

}  // namespace traccia
