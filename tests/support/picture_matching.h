// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A vector export drawn by another program (librsvg, poppler) against the PNG of the same
// plot: every pixel of one has a pixel of its colour in the other at most a pixel away.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "machine/indexed_image.h"
#include "support/rgb_png.h"

namespace traccia::support {

// Whether a rendered colour is the palette colour, but for rounding.
inline bool NearRendered(uint32_t a, uint32_t b) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int difference = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
    if (difference > 8 || difference < -8) return false;
  }
  return true;
}

struct PixelBox {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  bool Holds(int x, int y) const { return x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1; }
};

// The boxes of the texts' strokes in an SVG of the plot, read from the paths' coordinates.
inline std::vector<PixelBox> SvgTextBoxes(const std::string& document) {
  std::vector<PixelBox> boxes;
  for (std::size_t at = document.find("<path"); at != std::string::npos; at = document.find("<path", at + 1)) {
    const std::size_t d = document.find(" d=\"", at) + 4, end = document.find('"', d);
    PixelBox& box = boxes.emplace_back();
    std::istringstream in(document.substr(d, end - d));
    for (char command = 0; in >> command;) {
      if (command != 'M' && command != 'L') continue;
      double x = 0, y = 0;
      char comma = 0;
      if (!(in >> x >> comma >> y)) break;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return boxes;
}

// The pixels of one picture without a pixel of their colour in the other at most a pixel away,
// the first of them in first; from the PNG (whose indexes stand for palette's colours), the
// pixels among a text's strokes aside, which a rasterizer's strokes a pixel wide may cover
// where the small font's letters leave a pixel between two.
inline int Unmatched(const IndexedImage& png, const std::vector<uint32_t>& palette, const RgbImage& drawn, bool fromPng,
                     const std::vector<PixelBox>& texts, std::string* first) {
  int unmatched = 0;
  const int width = png.width, height = png.height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (fromPng && std::any_of(texts.begin(), texts.end(), [&](const PixelBox& box) { return box.Holds(x, y); }))
        continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = std::clamp(x + dx, 0, width - 1), v = std::clamp(y + dy, 0, height - 1);
          const uint32_t pngColour = palette.at(png.pixels[std::size_t(fromPng ? y * width + x : v * width + u)]);
          const uint32_t drawnColour = fromPng ? drawn.At(u, v) : drawn.At(x, y);
          found = NearRendered(drawnColour, pngColour);
        }
      if (!found && unmatched++ == 0) *first = std::to_string(x) + ", " + std::to_string(y);
    }
  return unmatched;
}

}  // namespace traccia::support
