// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_area.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

TEST(PictureArea, TheLargest4To3AreaOffTheLastRow) {
  struct Case {
    TerminalGeometry geometry;
    PictureArea area;
    PictureLimit limit = {};
  } cases[] = {
      {{80, 25, 8, 16}, {64, 24, 512, 384}},     // the height limits it
      {{80, 31, 8, 16}, {80, 30, 640, 480}},     // exactly the frame
      {{200, 31, 8, 16}, {80, 30, 640, 480}},    // a wide window: the height still limits
      {{100, 60, 10, 20}, {100, 38, 1000, 750}},  // the width limits it
      {{80, 25, 9, 17}, {61, 24, 544, 408}},
      // No cell size: within the cells at a cautious size, at most scale 1.
      {{80, 25, 0, 0}, {64, 24, 384, 288}},
      {{200, 62, 0, 0}, {107, 40, 640, 480}},
      {{80, 25, 0, 0}, {69, 24, 480, 360}, {0, 0, 7, 15}},  // over cells of a stated area: 600 x 390
      {{80, 25, 0, 0}, {69, 24, 480, 360}, {1000, 1000, 7, 15}},
      // Whatever the terminal claims, no picture beyond the largest screen.
      {{80, 25, 200, 400}, {29, 11, 5760, 4320}},
      {{400, 160, 162, 406}, {36, 11, 5760, 4320}},
      {{30000, 30000, 200, 400}, {29, 11, 5760, 4320}, {100000, 100000}},
      {{400, 200, 180, 400}, {8, 3, 1333, 999}, {2000, 1000}},  // or the smaller the terminal states
      {{200, 80, 6, 13}, {167, 58, 1000, 750}, {1000, 1000}},  // xterm's largest picture
      {{200, 80, 6, 13}, {134, 47, 800, 600}, {1000, 600}},
      {{80, 25, 6, 13}, {70, 24, 416, 312}, {1000, 1000}},     // within it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.geometry.columns) + "x" + std::to_string(c.geometry.rows));
    const PictureArea area = FitPicture(c.geometry, c.limit);
    EXPECT_EQ(area.columns, c.area.columns);
    EXPECT_EQ(area.rows, c.area.rows);
    EXPECT_EQ(area.pixelWidth, c.area.pixelWidth);
    EXPECT_EQ(area.pixelHeight, c.area.pixelHeight);
    EXPECT_LE(area.rows, c.geometry.rows - 1);
  }
}

TEST(PictureArea, CellSizeOnlyFromAPlausibleWindowSize) {
  struct Case {
    // The rejected windows come out as no size at all, cells of 1 x 1, cells of 20 x 16 that are
    // wider than tall, and cells of 800 x 2560.
    int windowWidth, windowHeight, columns, rows, cellWidth, cellHeight;
  } cases[] = {
      {640, 400, 80, 25, 8, 16}, {805, 510, 80, 25, 10, 20}, {0, 0, 80, 25, 0, 0},
      {80, 25, 80, 25, 0, 0},    {1600, 400, 80, 25, 0, 0},   {64000, 64000, 80, 25, 0, 0},
  };
  for (const auto& c : cases) {
    // Started at -1, so that outputs left unwritten would not pass for the expected 0.
    int width = -1, height = -1;
    CellSizeFromWindow(c.windowWidth, c.windowHeight, c.columns, c.rows, &width, &height);
    EXPECT_EQ(width, c.cellWidth) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(height, c.cellHeight) << c.windowWidth << "x" << c.windowHeight;
  }
}

}  // namespace
}  // namespace traccia
