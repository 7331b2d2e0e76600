// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_shrink.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "machine/colors.h"

namespace traccia {

namespace {

// What the pixels are in the plot, most important last: the black around it, the plot's cyan,
// the colours the plot does not use, the readout's red panel, the light-red frame, grid and
// labels, the magenta axes, the readout's black text, the white crosshair, the yellow curve
// and the light-blue second one, drawn over the first where they meet. Each has a rank of its
// own, so that the most important of an area can be found along the rows, then down the columns.
constexpr int kReadoutText = 16;  // black, within the readout's panel
constexpr std::array<int, 17> kByImportance = {
    colors::kBlack, colors::kCyan,    2,       6,       7, 8, 10, 11, 13, colors::kBlue, colors::kRed, colors::kLightRed,
    colors::kMagenta, kReadoutText, colors::kWhite, colors::kYellow, colors::kLightBlue,
};

constexpr std::array<uint8_t, 17> Ranks() {
  std::array<uint8_t, 17> ranks{};
  for (std::size_t rank = 0; rank < kByImportance.size(); ++rank) ranks[std::size_t(kByImportance[rank])] = uint8_t(rank);
  return ranks;
}
constexpr std::array<uint8_t, 17> kRank = Ranks();

uint8_t ColorOfRank(uint8_t rank) {
  const int what = kByImportance[rank];
  return uint8_t(what == kReadoutText ? colors::kBlack : what);
}

// The first source index of target index i, of `to` over `from`; the area of i ends where that
// of i + 1 begins, and has at least one source pixel.
int AreaStart(int i, int from, int to) { return int(int64_t(i) * from / to); }
int AreaEnd(int i, int from, int to) {
  const int end = int((int64_t(i + 1) * from + to - 1) / to);
  return std::max(end, AreaStart(i, from, to) + 1);
}

bool Inside(const std::optional<PlotBox>& box, int x, int y) {
  return box && x >= std::min(box->x1, box->x2) && x <= std::max(box->x1, box->x2) && y >= std::min(box->y1, box->y2) &&
         y <= std::max(box->y1, box->y2);
}

}  // namespace

IndexedImage ShrinkKeepingLines(const IndexedImage& image, int width, int height,
                                const std::optional<PlotBox>& readoutPanel) {
  // Ranks along the rows first, width x image.height; then down the columns.
  std::vector<uint8_t> rows(std::size_t(width) * std::size_t(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* from = image.pixels.data() + std::size_t(y) * std::size_t(image.width);
    uint8_t* to = rows.data() + std::size_t(y) * std::size_t(width);
    for (int x = 0; x < width; ++x) {
      uint8_t best = 0;
      for (int source = AreaStart(x, image.width, width); source < AreaEnd(x, image.width, width); ++source) {
        const int color = from[source] & 15;
        const bool text = color == colors::kBlack && Inside(readoutPanel, source, y);
        best = std::max(best, kRank[std::size_t(text ? kReadoutText : color)]);
      }
      to[x] = best;
    }
  }
  IndexedImage shrunk{width, height, std::vector<uint8_t>(std::size_t(width) * std::size_t(height))};
  for (int y = 0; y < height; ++y) {
    uint8_t* to = shrunk.pixels.data() + std::size_t(y) * std::size_t(width);
    const int end = AreaEnd(y, image.height, height);
    for (int source = AreaStart(y, image.height, height); source < end; ++source) {
      const uint8_t* from = rows.data() + std::size_t(source) * std::size_t(width);
      for (int x = 0; x < width; ++x) to[x] = std::max(to[x], from[x]);
    }
    for (int x = 0; x < width; ++x) to[x] = ColorOfRank(to[x]);
  }
  return shrunk;
}

}  // namespace traccia
