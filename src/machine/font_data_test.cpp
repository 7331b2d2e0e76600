// SPDX-License-Identifier: GPL-2.0-or-later
// The fonts come from Debian packages at build time. A changed package would show only as odd
// differences in the golden pictures; this names the cause instead.
#include "machine/font_data.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace traccia {
namespace {

using namespace font_data;

// FNV-1a, 64 bits.
class Checksum {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325ull;
};

uint64_t HersheyChecksum() {
  Checksum sum;
  std::size_t vertices = 0;
  for (const HersheyGlyph& glyph : kHersheyGlyphs) {
    const int8_t fields[] = {glyph.left, glyph.right};
    const uint16_t range[] = {glyph.first, glyph.count};
    sum.Add(fields, sizeof fields);
    sum.Add(range, sizeof range);
    if (std::size_t end = std::size_t(glyph.first) + glyph.count; end > vertices) vertices = end;
  }
  sum.Add(kHersheyVertices, vertices * sizeof kHersheyVertices[0]);
  return sum.Value();
}

template <typename Font>
uint64_t BitmapChecksum(const Font& font) {
  Checksum sum;
  sum.Add(font, sizeof font);
  return sum.Value();
}

TEST(EmbeddedFonts, AreTheOnesThePicturesWereMadeWith) {
  const char* changed = "the font package at build time differs from the one the golden pictures were made with";
  EXPECT_EQ(HersheyChecksum(), 0xEA744A3FEDDA2C07ull) << "rowmans.jhf (hershey-fonts-data): " << changed;
  EXPECT_EQ(BitmapChecksum(kConsole8x9), 0x0217780D92B6AECBull) << "default8x9 (console-data): " << changed;
  EXPECT_EQ(BitmapChecksum(kConsole8x16), 0xA46D25BFD5C609BCull) << "default8x16 (console-data): " << changed;
}

}  // namespace
}  // namespace traccia
