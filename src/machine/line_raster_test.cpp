// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/line_raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <tuple>
#include <vector>

namespace traccia {
namespace {

using Pixel = std::tuple<int64_t, int64_t, bool>;

std::vector<Pixel> Raster(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  std::vector<Pixel> pixels;
  // Pixels are kept in the order plotted, so comparing two vectors also checks the order of
  // visiting and the xMajor flag.
  RasterizeLine(x1, y1, x2, y2, 640, 480, [&](int64_t x, int64_t y, bool xMajor) { pixels.emplace_back(x, y, xMajor); });
  return pixels;
}

// The raster worked out per step, dividing each time: the stepping version must agree with it.
std::vector<Pixel> Reference(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  __extension__ typedef __int128 Int128;
  const bool xMajor = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
  if (xMajor ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const int64_t majorSpan = xMajor ? x2 - x1 : y2 - y1, minorDelta = xMajor ? y2 - y1 : x2 - x1;
  const int64_t minorSpan = minorDelta < 0 ? -minorDelta : minorDelta;
  // Steps off the screen are skipped: from x = -1000 to 1000, first is 1000 and last is min(2000,
  // 1639), which leaves the 640 columns.
  const int64_t first = std::max<int64_t>(0, -majorStart);
  const int64_t last = std::min<int64_t>(majorSpan, (xMajor ? 640 : 480) - 1 - majorStart);
  std::vector<Pixel> pixels;
  for (int64_t i = first; i <= last; ++i) {
    // From (0, 0) to (4, 1), step 2 gives (2 * 2 * 1 + 4) / 8 = 1, the half rounded up. The
    // product can reach about 2^64 and needs 128 bits; a single point has span 0 and must not
    // divide.
    const int64_t offset =
        majorSpan > 0 ? int64_t((2 * Int128(i) * minorSpan + majorSpan) / (2 * Int128(majorSpan))) : 0;
    const int64_t minor = minorDelta < 0 ? minorStart - offset : minorStart + offset;
    pixels.emplace_back(xMajor ? majorStart + i : minor, xMajor ? minor : majorStart + i, xMajor);
  }
  return pixels;
}

TEST(RasterizeLine, StepsAsTheQuotientWorkedOutAtEveryStep) {
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937_64 rng(5);
  const int64_t reaches[] = {20, 700, 5000, int64_t{1} << 31};
  for (int i = 0; i < 20000; ++i) {
    const int64_t reach = reaches[i % 4];
    // The remainder runs from 0 to 2 * reach, so a reach of 20 gives -20 to 20, both included.
    auto coordinate = [&] { return int64_t(rng() % uint64_t(2 * reach + 1)) - reach; };
    const int64_t x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
    ASSERT_EQ(Raster(x1, y1, x2, y2), Reference(x1, y1, x2, y2)) << x1 << " " << y1 << " " << x2 << " " << y2;
  }
  // Halves, which round upward, and the ends of the coordinate range.
  const int64_t cases[][4] = {{0, 0, 4, 1},         {0, 0, 4, -1},       {0, 0, 1, 4},
                              {3, 3, 3, 3},         {INT_MIN, 0, INT_MAX, 1}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                              {-1000, 5, 1000, 6}, {5, -1000, 6, 1000}};
  // From (INT_MIN, 0) to (INT_MAX, 1) the first visible step is 2^31, where (2^33 - 1) / (2^33 -
  // 2) already gives offset 1, so the visible row is y = 1.
  for (const auto& c : cases) ASSERT_EQ(Raster(c[0], c[1], c[2], c[3]), Reference(c[0], c[1], c[2], c[3])) << c[0];
}

}  // namespace
}  // namespace traccia
