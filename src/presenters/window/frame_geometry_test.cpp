// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/frame_geometry.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// Checks the frame geometry with tables of sizes and points: the starting scale, the placing of
// the frame, and the way back from a point to a pixel. At 1279 x 960 one missing column drops the
// scale from 2 to 1; at 800 x 400 nothing fits and the scale is still 1; a requested 3 is kept
// even where it does not fit.
TEST(FrameGeometry, StartsAtTheLargestWholeScaleThatFits) {
  struct Case {
    int width, height, requested, scale;
  };
  const Case kCases[] = {
      {1920, 1050, 0, 2}, {2560, 1440, 0, 3}, {1280, 960, 0, 2}, {1279, 960, 0, 1},
      {1024, 768, 0, 1},  {800, 400, 0, 1},   {1920, 1050, 1, 1}, {640, 480, 3, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " asked " << c.requested);
    EXPECT_EQ(StartingScale(c.width, c.height, c.requested), c.scale);
  }
}

TEST(FrameGeometry, KeepsFourByThreeWithBlackBars) {
  struct Case {
    int width, height;
    FrameRect frame;
  };
  // At 1279 x 959 the bars share 639 columns and 479 rows, and the odd one goes to the right and
  // the bottom. At 600 x 300 the height decides: 300 * 4 / 3 = 400 columns, with 100 on each side.
  const Case kCases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1920, 1440, {0, 0, 1920, 1440}},
      {1920, 1080, {320, 60, 1280, 960}},  // a whole scale where one fits
      {1000, 2000, {180, 760, 640, 480}},
      {1279, 959, {319, 239, 640, 480}},
      {400, 400, {0, 50, 400, 300}},       // smaller than the frame: the largest 4:3 rectangle
      {600, 300, {100, 0, 400, 300}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const FrameRect frame = PlaceFrame(c.width, c.height);
    EXPECT_EQ(frame.x, c.frame.x);
    EXPECT_EQ(frame.y, c.frame.y);
    EXPECT_EQ(frame.width, c.frame.width);
    EXPECT_EQ(frame.height, c.frame.height);
  }
}

TEST(FrameGeometry, APointOfTheWindowIsAPixelOfTheFrameOrNone) {
  struct Case {
    FrameRect frame;
    double x, y;
    bool onFrame;
    int column, row;
  };
  // At scale 2, 901 pixels into the frame is column 450.5, so 450. In the 400 x 300 frame, (200,
  // 200) gives 200 * 640 / 400 = 320 and 150 * 480 / 300 = 240. Where onFrame is false, column and
  // row are not compared.
  const Case kCases[] = {
      {{0, 0, 640, 480}, 450.5, 240.5, true, 450, 240},
      {{0, 0, 640, 480}, 639.99, 479.99, true, 639, 479},
      {{0, 0, 640, 480}, 640, 10, false, 0, 0},
      {{0, 0, 640, 480}, -0.5, 10, false, 0, 0},
      {{320, 60, 1280, 960}, 320 + 901, 60 + 481, true, 450, 240},  // scale 2, bars around
      {{320, 60, 1280, 960}, 319, 500, false, 0, 0},                 // on the left bar
      {{320, 60, 1280, 960}, 800, 59.5, false, 0, 0},                // on the top bar
      {{0, 50, 400, 300}, 200, 200, true, 320, 240},                 // a fraction
      {{0, 0, 0, 0}, 0, 0, false, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " in " << c.frame.width << "x" << c.frame.height);
    const std::optional<FramePixel> pixel = FramePixelAt(c.frame, c.x, c.y);
    ASSERT_EQ(pixel.has_value(), c.onFrame);
    if (!pixel) continue;
    EXPECT_EQ(pixel->x, c.column);
    EXPECT_EQ(pixel->y, c.row);
  }
}

}  // namespace
}  // namespace traccia
