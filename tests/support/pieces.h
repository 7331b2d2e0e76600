// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// How many pieces a set of pixels makes: a line drawn unbroken is one.

#include <functional>
#include <utility>
#include <vector>

namespace traccia::support {

// The pieces of the pixels within x1 ... x2, y1 ... y2 (included) where wanted(x, y) holds,
// diagonal neighbours joined.
inline int Pieces(int x1, int y1, int x2, int y2, const std::function<bool(int, int)>& wanted) {
  if (x2 < x1 || y2 < y1) return 0;
  const int width = x2 - x1 + 1;
  std::vector<bool> seen(std::size_t(width) * std::size_t(y2 - y1 + 1), false);
  const auto mark = [&](int x, int y) {
    if (x < x1 || x > x2 || y < y1 || y > y2 || !wanted(x, y)) return false;
    const std::size_t at = std::size_t(y - y1) * std::size_t(width) + std::size_t(x - x1);
    if (seen[at]) return false;
    seen[at] = true;
    return true;
  };
  int pieces = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (!mark(x, y)) continue;
      ++pieces;
      std::vector<std::pair<int, int>> stack = {{x, y}};
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (mark(px + dx, py + dy)) stack.push_back({px + dx, py + dy});
      }
    }
  }
  return pieces;
}

}  // namespace traccia::support
