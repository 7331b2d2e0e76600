// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_png.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "exports/paper.h"
#include "exports/text_marks.h"

namespace traccia {

namespace {

// Takes a frame of palette indices to a PNG file in a fixed order: painting for paper if asked,
// gathering the facts, enlarging, writing. The paper step needs the frame at its original size,
// because the model's coordinates count unscaled pixels.
constexpr double kInchesAMetre = 1 / 0.0254;

}  // namespace

IndexedImage Enlarged(const IndexedImage& image, int scale) {
  IndexedImage large{image.width * scale, image.height * scale, {}};
  large.pixels.resize(std::size_t(large.width) * std::size_t(large.height));
  const std::size_t rowSize = std::size_t(large.width);
  for (int y = 0; y < image.height; ++y) {
    // Source row y fills the block of rows from y * scale on: with width 3 and scale 2, row 1
    // starts at index 1 * 2 * 6 = 12.
    uint8_t* row = large.pixels.data() + std::size_t(y) * std::size_t(scale) * rowSize;
    const uint8_t* from = image.pixels.data() + std::size_t(y) * std::size_t(image.width);
    for (int x = 0; x < image.width; ++x) std::fill_n(row + std::size_t(x) * std::size_t(scale), scale, from[x]);
    // The row once, then copied to the block's other rows.
    for (int copy = 1; copy < scale; ++copy) std::copy_n(row, rowSize, row + std::size_t(copy) * rowSize);
  }
  return large;
}

PngFacts PlotPngFacts(const PlotModel& model, const PlotExportOptions& options) {
  PngFacts facts;
  if (options.paper) facts.palette = kPaperPalette;
  facts.texts = {{"Title", Cp437ToLatin1(model.title)}, {"Software", "traccia " TRACCIA_VERSION}};
  // Rounded once, after the scale is applied: scale 3 gives 8503.9 and so 8504, where three times
  // the rounded 2835 would be 8505.
  facts.pixelsPerMetre = uint32_t(std::lround(72.0 * options.scale * kInchesAMetre));
  return facts;
}

bool WritePlotPng(const std::string& path, IndexedImage&& frame, const PlotModel& model,
                  const PlotExportOptions& options, std::string* error) {
  if (options.paper) PaintOnPaper(model, &frame);
  const PngFacts facts = PlotPngFacts(model, options);
  // At scale 1 the frame itself is handed on, which spares a second buffer.
  if (options.scale == 1) return WriteIndexedPng(path, std::move(frame), facts, error);
  IndexedImage large = Enlarged(frame, options.scale);
  frame.pixels = {};
  return WriteIndexedPng(path, std::move(large), facts, error);
}

}  // namespace traccia
