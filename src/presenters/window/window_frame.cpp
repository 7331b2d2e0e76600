// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/window_frame.h"

#include <cstring>

namespace traccia {

namespace {

// Builds the picture for the window as colour indexes and turns indexes into 32-bit pixels. A
// graphics screen is passed on as it is; a text screen is rendered, given its cursor and then
// stretched, in that order, since the cursor's lines are counted in unstretched text lines.
constexpr int kCellWidth = 8, kCellHeight = 16;
constexpr int kCursorTop = 13, kCursorBottom = 14;

void DrawCursor(const Display& display, IndexedImage& text) {
  if (display.cursorColumn < 0 || display.cursorColumn >= kTextColumns || display.cursorRow < 0 ||
      display.cursorRow >= kTextRows) {
    return;
  }
  // The low four bits of the attribute are the text colour: 0x1E gives 14.
  const uint8_t color = display.Cell(display.cursorColumn, display.cursorRow).attribute & 0x0F;
  for (int line = kCursorTop; line <= kCursorBottom; ++line) {
    uint8_t* row = &text.pixels[std::size_t(display.cursorRow * kCellHeight + line) * text.width];
    std::memset(row + display.cursorColumn * kCellWidth, color, kCellWidth);
  }
}

}  // namespace

IndexedImage StretchRows(const IndexedImage& image, int height) {
  IndexedImage stretched{image.width, height, {}};
  stretched.pixels.resize(std::size_t(image.width) * height);
  for (int y = 0; y < height; ++y) {
    // Row y has its centre at y + 1/2, doubled here to stay in whole numbers. From 400 lines to
    // 480 rows, row 3 takes 7 * 400 / 960 = 2, the same line as row 2.
    const int source = int((int64_t(2 * y + 1) * image.height) / (2 * int64_t(height)));
    std::memcpy(&stretched.pixels[std::size_t(y) * image.width], &image.pixels[std::size_t(source) * image.width],
                image.width);
  }
  return stretched;
}

IndexedImage WindowFrame(const Display& display, bool cursorLit) {
  if (display.graphicsMode) return GraphicsImage(display);
  IndexedImage text = RenderTextScreen(display);
  if (cursorLit) DrawCursor(display, text);
  return StretchRows(text, kGraphicsHeight);
}

void IndexesToArgb(const uint8_t* indexes, int indexPitch, int width, int height, void* pixels, int pitch) {
  uint32_t argb[16];
  // The alpha byte is set to opaque, as the palette entry supplies the colour.
  for (int i = 0; i < 16; ++i) argb[i] = 0xFF000000u | kPalette[i];
  for (int y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + std::size_t(y) * pitch);
    const uint8_t* source = indexes + std::size_t(y) * indexPitch;
    // The mask keeps the index inside the 16 entries of argb.
    for (int x = 0; x < width; ++x) row[x] = argb[source[x] & 0x0F];
  }
}

}  // namespace traccia
