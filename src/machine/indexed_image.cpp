// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/indexed_image.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "machine/font_data.h"

namespace traccia {

IndexedImage GraphicsImage(const Display& display) {
  return IndexedImage{kGraphicsWidth, kGraphicsHeight, display.pixels};
}

namespace {

// For each font row byte, the 8 pixels it lights as bytes of 0xFF, the leftmost first in memory:
// a row is then drawn with two masks instead of a test per pixel (a snapshot draws 2000 cells).
constexpr std::array<uint64_t, 256> kRowMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int x = 0; x < 8; ++x)
      if ((bits << x & 0x80) != 0) masks[bits] |= uint64_t{0xFF} << (8 * x);
  return masks;
}();

}  // namespace

IndexedImage RenderTextScreen(const Display& display) {
  static_assert(std::endian::native == std::endian::little, "the masks put the leftmost pixel first");
  constexpr int kCellWidth = 8, kCellHeight = 16;
  constexpr uint64_t kEveryByte = 0x0101010101010101;
  IndexedImage image{kTextColumns * kCellWidth, kTextRows * kCellHeight, {}};
  image.pixels.resize(std::size_t(image.width) * image.height);
  for (int row = 0; row < kTextRows; ++row)
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = display.Cell(column, row);
      const uint64_t foreground = (cell.attribute & 0x0F) * kEveryByte;
      const uint64_t background = ((cell.attribute >> 4) & 0x07) * kEveryByte;
      const uint8_t* glyph = font_data::kConsole8x16[cell.character];
      uint8_t* out = image.pixels.data() + std::size_t(row * kCellHeight) * image.width + column * kCellWidth;
      for (int y = 0; y < kCellHeight; ++y, out += image.width) {
        const uint64_t lit = kRowMasks[glyph[y]];
        const uint64_t pixels = (foreground & lit) | (background & ~lit);
        std::memcpy(out, &pixels, sizeof pixels);
      }
    }
  return image;
}

}  // namespace traccia
