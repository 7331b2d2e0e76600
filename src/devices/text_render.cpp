/*
 * Turns a display's contents into an image of color indices, copying the pixels in graphics mode
 * and drawing each text cell from the 8x16 font in text mode.
 */
#include "devices/font_data.h"
#include "devices/indexed_image.h"

namespace traccia {

IndexedImage GraphicsImage(const Display& display) {
  return IndexedImage{kGraphicsWidth, kGraphicsHeight, display.pixels};
}

IndexedImage RenderTextScreen(const Display& display) {
  constexpr int kCellWidth = 8, kCellHeight = 16;
  IndexedImage image{kTextColumns * kCellWidth, kTextRows * kCellHeight, {}};
  image.pixels.resize(std::size_t(image.width) * image.height);
  // Straight from the font's rows, bit 7 the leftmost pixel: a snapshot draws 2000 cells.
  for (int row = 0; row < kTextRows; ++row)
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = display.Cell(column, row);
      // Bits 0 to 3 are the foreground and bits 4 to 6 the background; bit 7 is masked off, so
      // 0x9F draws 15 on 1, not on 9.
      uint8_t foreground = cell.attribute & 0x0F, background = (cell.attribute >> 4) & 0x07;
      const uint8_t* glyph = font_data::kConsole8x16[cell.character];
      uint8_t* out = image.pixels.data() + std::size_t(row * kCellHeight) * image.width + column * kCellWidth;
      for (int y = 0; y < kCellHeight; ++y, out += image.width)
        for (int x = 0; x < kCellWidth; ++x) out[x] = (glyph[y] << x & 0x80) != 0 ? foreground : background;
    }
  return image;
}

}  // namespace traccia
