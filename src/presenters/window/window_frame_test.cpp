// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/window_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace traccia {
namespace {

// Checks the picture in both modes, the cursor and its blinking, and the change from indexes to
// colours. The text tests share this screen of varied letters and attributes, whose cursor stands
// on a blank cell, so that the underline alone shows there.
Display TextDisplay() {
  Display display;
  for (int i = 0; i < kTextColumns * kTextRows; ++i) display.cells[i] = {uint8_t('A' + i % 26), uint8_t(0x10 | i % 16)};
  display.Cell(5, 3) = {' ', 0x1E};  // a blank, yellow on blue, under the cursor
  display.cursorColumn = 5;
  display.cursorRow = 3;
  return display;
}

TEST(WindowFrame, GraphicsModeIsTheFrameItself) {
  Display display;
  display.graphicsMode = true;
  // 7 and 16 have no common factor, so each run of 16 pixels holds all 16 indexes.
  for (std::size_t i = 0; i < display.pixels.size(); ++i) display.pixels[i] = uint8_t(i * 7 % 16);
  const IndexedImage frame = WindowFrame(display, true);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_TRUE(frame.pixels == display.pixels);
}

TEST(WindowFrame, TextFillsTheFrameEveryLineUnderARowCentre) {
  const Display display = TextDisplay();
  const IndexedImage text = RenderTextScreen(display);
  const IndexedImage frame = WindowFrame(display, false);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  // Six rows for every five lines: rows 0..5 show lines 0, 1, 2, 2, 3, 4.
  const int kLineOfRow[] = {0, 1, 2, 2, 3, 4};
  for (int y = 0; y < 480; ++y) {
    const int line = y / 6 * 5 + kLineOfRow[y % 6];
    ASSERT_TRUE(std::equal(&frame.pixels[y * 640], &frame.pixels[y * 640 + 640], &text.pixels[line * 640])) << y;
  }
}

TEST(WindowFrame, LitCursorUnderlinesItsCellInTheTextColour) {
  const Display display = TextDisplay();
  const IndexedImage dark = WindowFrame(display, false);
  const IndexedImage lit = WindowFrame(display, true);
  // Lines 13 and 14 of row 3 are lines 61 and 62, rows 73 to 75 of the frame.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool underline = y >= 73 && y <= 75 && x >= 40 && x < 48;
      ASSERT_EQ(lit.pixels[y * 640 + x], underline ? 14 : dark.pixels[y * 640 + x]) << x << "," << y;
    }
  Display away = display;
  away.cursorColumn = kTextColumns;  // off the screen: no cursor, no fault
  EXPECT_TRUE(WindowFrame(away, true).pixels == WindowFrame(away, false).pixels);
}

TEST(WindowFrame, CursorBlinksAboutTwiceASecond) {
  struct Case {
    uint64_t ms;
    bool lit;
    int untilBlink;
  };
  // The cases sit on both sides of each change: 266 is the last lit millisecond with 1 to go, 267
  // starts the dark half, and at 534 the cursor is lit again.
  const Case kCases[] = {{0, true, 267}, {266, true, 1}, {267, false, 267}, {533, false, 1}, {534, true, 267}};
  for (const Case& c : kCases) {
    EXPECT_EQ(CursorLit(c.ms), c.lit) << c.ms;
    EXPECT_EQ(MsUntilBlink(c.ms), c.untilBlink) << c.ms;
  }
}

TEST(WindowFrame, IndexesBecomeThePaletteColoursRowByRow) {
  const uint8_t indexes[] = {0, 1, 4, 7, 14, 15, 9, 7};   // rows of 4, the last one left out
  std::vector<uint32_t> pixels(2 * 5, 0xDEADBEEF);  // rows of 3 pixels, pitch of 5
  // The two pitches have different units in effect: 4 indexes of one byte, and 5 pixels of four
  // bytes. Three pixels are written in each row, so the 0xDEADBEEF in the last two places must
  // survive.
  IndexesToArgb(indexes, 4, 3, 2, pixels.data(), 5 * 4);
  const std::vector<uint32_t> expected = {0xFF000000, 0xFF0000AA, 0xFFAA0000, 0xDEADBEEF, 0xDEADBEEF,
                                          0xFFFFFF55, 0xFFFFFFFF, 0xFF5555FF, 0xDEADBEEF, 0xDEADBEEF};
  EXPECT_EQ(pixels, expected);
}

}  // namespace
}  // namespace traccia
