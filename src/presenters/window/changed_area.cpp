// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/changed_area.h"

#include <algorithm>
#include <cstring>

namespace traccia {

// Compares two frames row by row and grows the bounds of the differing rows and columns, which
// become a rectangle at the end. Sizes are checked first, since the row pointers and memcmp rely
// on width x height bytes in both.
FrameRect ChangedArea(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int width, int height) {
  const std::size_t size = std::size_t(width) * height;
  if (before.size() != size || after.size() != size) return {0, 0, width, height};
  int top = height, bottom = -1, left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* a = &before[std::size_t(y) * width];
    const uint8_t* b = &after[std::size_t(y) * width];
    if (std::memcmp(a, b, width) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    // Neither scan needs a bound: memcmp has just found a difference in this row, so each stops at
    // one.
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace traccia
