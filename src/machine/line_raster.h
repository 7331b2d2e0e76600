// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

namespace traccia {

// Visits the pixels of the line from (x1, y1) to (x2, y2), both ends included, one per step
// along its major axis, that is x when |dx| >= |dy|. Only steps whose major coordinate lies in
// [0, width) or [0, height) are visited, so a line from far outside costs no more than the
// screen; the minor coordinate is not limited. The ends are ordered first, so that a line and
// its reverse light the same pixels. Coordinates are 32-bit values; the arithmetic is wide
// enough for any of them. plot(x, y, xMajor) receives each pixel.
template <class Plot>
void RasterizeLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t width, int64_t height, Plot plot) {
  __extension__ typedef __int128 Int128;
  bool xMajor = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
  if (xMajor ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  int64_t majorSpan = xMajor ? x2 - x1 : y2 - y1;  // >= 0 after ordering
  int64_t minorDelta = xMajor ? y2 - y1 : x2 - x1;
  int64_t minorSpan = minorDelta < 0 ? -minorDelta : minorDelta;
  int64_t limit = xMajor ? width : height;
  int64_t first = std::max<int64_t>(0, -majorStart);
  int64_t last = std::min<int64_t>(majorSpan, limit - 1 - majorStart);
  if (first > last) return;
  // offset(i) = round(i * minorSpan / majorSpan), halves upward: the quotient of
  // 2 * i * minorSpan + majorSpan by 2 * majorSpan. It is divided once, at the first step; each
  // later step adds 2 * minorSpan, at most the divisor, so the quotient grows by 0 or 1.
  int64_t offset = 0, remainder = 0, divisor = 2 * majorSpan, increment = 2 * minorSpan;
  if (majorSpan > 0) {
    Int128 numerator = 2 * Int128(first) * minorSpan + majorSpan;
    offset = int64_t(numerator / divisor);
    remainder = int64_t(numerator % divisor);
  }
  for (int64_t i = first; i <= last; ++i) {
    int64_t minor = minorDelta < 0 ? minorStart - offset : minorStart + offset;
    if (xMajor)
      plot(majorStart + i, minor, true);
    else
      plot(minor, majorStart + i, false);
    remainder += increment;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
  }
}

}  // namespace traccia
