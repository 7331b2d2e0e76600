// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/pointer_cell.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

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
    const std::optional<Key> key = PointerAtCell(c.column, c.row, c.spanColumns, c.spanRows);
    ASSERT_EQ(key.has_value(), c.onFrame);
    if (!key) continue;
    EXPECT_TRUE(key->pointer);
    EXPECT_EQ(key->x, c.x);
    EXPECT_EQ(key->y, c.y);
  }
}

}  // namespace
}  // namespace traccia
