// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "machine/bitmap_font.h"
#include "machine/indexed_image.h"

namespace traccia {
namespace {

// The int return makes a failed EXPECT_EQ print a colour number, where a uint8_t would print as a
// character.
int PixelOf(const IndexedImage& image, int x, int y) { return image.pixels[std::size_t(y) * image.width + x]; }

TEST(RenderTextScreen, CellsAreDrawnWithTheTextFontInTheirColours) {
  Display display;
  // The low four bits are the foreground and the bits above them the background: 0x4E gives 14 on
  // 4.
  display.Cell(0, 0) = TextCell{'A', 0x4E};    // yellow on red
  display.Cell(79, 24) = TextCell{0xDB, 0x1F};  // full block, white on blue
  display.Cell(10, 3) = TextCell{' ', 0x1F};    // blank: all background
  display.Cell(11, 3) = TextCell{0x82, 0x70};   // e acute, black on light grey
  IndexedImage image = RenderTextScreen(display);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  ASSERT_EQ(image.pixels.size(), 640u * 400u);

  // Cell (40, 12) is never set above, so a cell left at its default is checked too.
  const struct {
    int column, row;
  } cells[] = {{0, 0}, {79, 24}, {10, 3}, {11, 3}, {40, 12}};
  for (auto [column, row] : cells) {
    const TextCell& cell = display.Cell(column, row);
    GlyphMask glyph = ConsoleGlyph8x16(cell.character);
    // The background is expected without the renderer's 0x07 mask; both agree only while bit 7 of
    // the attribute is clear, as in the four cells set here.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(PixelOf(image, column * 8 + x, row * 16 + y),
                  glyph.Lit(x, y) ? (cell.attribute & 0x0F) : (cell.attribute >> 4))
            << column << "," << row << " pixel " << x << "," << y;
  }
  // 639 / 8 = 79 and 399 / 16 = 24: the last pixel belongs to the full block, so it has foreground
  // 15.
  EXPECT_EQ(PixelOf(image, 639, 399), 15);
  EXPECT_EQ(PixelOf(image, 80, 48), 1);
}

TEST(GraphicsImage, IsTheDisplaysFrame) {
  Display display;
  display.pixels[0] = 5;
  display.pixels[640 * 480 - 1] = 12;
  IndexedImage image = GraphicsImage(display);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(image.pixels, display.pixels);
}

}  // namespace
}  // namespace traccia
