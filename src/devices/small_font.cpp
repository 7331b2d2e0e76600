#include "devices/small_font.h"

#include <climits>
#include <cstdint>

namespace traccia {

GlyphMask SmallFontGlyph(uint8_t character) {
  if (HasStrokeGlyph(character)) return StrokeGlyph(character);
  GlyphMask bitmap = ConsoleGlyph8x9(character);
  GlyphMask mask;
  mask.width = 1 + bitmap.width;
  mask.height = kSmallFontHeight;
  for (int row = 0; row < kSmallFontHeight; ++row) mask.rows[row] = uint16_t(bitmap.rows[row] << 1);
  return mask;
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
