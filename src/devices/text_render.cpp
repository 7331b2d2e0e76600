#include "devices/bitmap_font.h"
#include "devices/indexed_image.h"

namespace traccia {

IndexedImage GraphicsImage(const Display& display) {
  return IndexedImage{kGraphicsWidth, kGraphicsHeight, display.pixels};
}

IndexedImage RenderTextScreen(const Display& display) {
  constexpr int kCellWidth = 8, kCellHeight = 16;
  IndexedImage image{kTextColumns * kCellWidth, kTextRows * kCellHeight, {}};
  image.pixels.assign(std::size_t(image.width) * image.height, 0);
  for (int row = 0; row < kTextRows; ++row)
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = display.Cell(column, row);
      uint8_t foreground = cell.attribute & 0x0F, background = (cell.attribute >> 4) & 0x07;
      GlyphMask glyph = ConsoleGlyph8x16(cell.character);
      for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
          image.pixels[std::size_t(row * kCellHeight + y) * image.width + column * kCellWidth + x] =
              glyph.Lit(x, y) ? foreground : background;
    }
  return image;
}

}  // namespace traccia
