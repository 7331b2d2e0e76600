// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/pointer_cell.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// The pointer at the frame's pixel (x, y), or none where it is off the frame.
void ExpectPointer(const std::optional<Key>& key, bool onFrame, int x, int y) {
  ASSERT_EQ(key.has_value(), onFrame);
  if (!key) return;
  EXPECT_TRUE(key->pointer);
  EXPECT_EQ(key->x, x);
  EXPECT_EQ(key->y, y);
}

TEST(PointerAtCell, TheMiddleOfTheCellOnTheFrameOrNothing) {
  const struct {
    int column, row;
    double spanColumns, spanRows;
    bool onFrame;
    int x, y;
  } cases[] = {
      {57, 12, 80, 24, true, 452, 230},    // symbols over 80 x 24 cells: 8 x 20 pixels a cell
      {1, 1, 80, 24, true, 4, 10},
      {80, 24, 80, 24, true, 636, 470},
      {81, 12, 80, 24, false, 0, 0},       // right of the frame
      {40, 25, 80, 24, false, 0, 0},       // the free last row
      {0, 5, 80, 24, false, 0, 0},
      {41, 12, 41.5, 24, true, 624, 230},  // a picture ending in the middle of column 42
      {42, 12, 41.5, 24, false, 0, 0},
      {1, 1, 0, 24, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " over " << c.spanColumns << "x" << c.spanRows);
    ExpectPointer(PointerAtCell(c.column, c.row, c.spanColumns, c.spanRows), c.onFrame, c.x, c.y);
  }
}

TEST(PointerAtPixel, TheFramesPixelUnderThePictureAsScaled) {
  const struct {
    int x, y, width, height;
    bool onFrame;
    int frameX, frameY;
  } cases[] = {
      {1, 1, 640, 480, true, 0, 0},        // at its own size, a pixel a pixel
      {451, 241, 640, 480, true, 450, 240},
      {640, 480, 640, 480, true, 639, 479},
      {641, 10, 640, 480, false, 0, 0},    // right of the picture
      {10, 481, 640, 480, false, 0, 0},    // under it
      {0, 10, 640, 480, false, 0, 0},
      {361, 193, 512, 384, true, 450, 240},  // shrunk to 0.8: 1.25 frame pixels a pixel
      {512, 384, 512, 384, true, 639, 479},
      {513, 1, 512, 384, false, 0, 0},
      {676, 361, 960, 720, true, 450, 240},  // grown 1.5 times
      {1, 720, 960, 720, true, 0, 479},
      {1, 1, 0, 0, false, 0, 0},           // no picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " over " << c.width << "x" << c.height);
    ExpectPointer(PointerAtPixel(c.x, c.y, c.width, c.height), c.onFrame, c.frameX, c.frameY);
  }
}

}  // namespace
}  // namespace traccia
