// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/small_font.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>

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
// on every crosshair move: each glyph is made once, at its first use. Only those used are made,
// since a batch plot, which uses a few dozen, would pay for all 256 in every run.
const GlyphMask& SmallFontGlyph(uint8_t character) {
  static std::array<GlyphMask, 256> glyphs;
  static std::array<std::atomic<bool>, 256> made{};
  if (!made[character].load(std::memory_order_acquire)) {
    static std::mutex making;
    const std::lock_guard<std::mutex> lock(making);
    if (!made[character].load(std::memory_order_relaxed)) {
      glyphs[character] = BuildGlyph(character);
      made[character].store(true, std::memory_order_release);
    }
  }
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
