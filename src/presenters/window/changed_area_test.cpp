// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/changed_area.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// Checks ChangedArea on a small 6 x 4 frame: a table of changed pixels with the rectangle expected
// for each, then the case of an empty earlier frame. In "two blocks far apart" the columns run
// from 1 to 4 and the rows from 0 to 3, which gives {1, 0, 4, 4}.
TEST(ChangedArea, HoldsEveryChangedPixelAndNoMore) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changed;  // x, y in a 6 x 4 frame
    FrameRect area;
  };
  const Case kCases[] = {
      {"nothing", {}, {0, 0, 0, 0}},
      {"one pixel", {{2, 1}}, {2, 1, 1, 1}},
      {"corners", {{0, 0}, {5, 3}}, {0, 0, 6, 4}},
      {"two blocks far apart", {{4, 0}, {1, 2}, {1, 3}}, {1, 0, 4, 4}},
      {"the last column", {{5, 2}}, {5, 2, 1, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> before(24, 1);
    std::vector<uint8_t> after = before;
    // Row-major index: pixel (2, 1) is byte 8. The 9 differs from the 1 that fills the frame.
    for (auto [x, y] : c.changed) after[y * 6 + x] = 9;
    const FrameRect area = ChangedArea(before, after, 6, 4);
    EXPECT_EQ(area.x, c.area.x);
    EXPECT_EQ(area.y, c.area.y);
    EXPECT_EQ(area.width, c.area.width);
    EXPECT_EQ(area.height, c.area.height);
  }
}

// An empty vector has size 0, not 24, so the size check answers before any pixel is read.
TEST(ChangedArea, NothingShownYetIsTheWholeFrame) {
  const FrameRect area = ChangedArea({}, std::vector<uint8_t>(24, 0), 6, 4);
  EXPECT_EQ(area.width, 6);
  EXPECT_EQ(area.height, 4);
}

}  // namespace
}  // namespace traccia
