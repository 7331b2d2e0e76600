// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "machine/plot_model.h"
#include "presenters/terminal/picture_area.h"

namespace traccia {

// A line of text beside or under a picture, from its cell (0-based); UTF-8, within the
// terminal's width. The readout's is white on red, as its panel; the others as the texts.
struct PictureCaption {
  int row = 0;
  int column = 0;
  std::string text;
  bool readout = false;
};

// The readout's texts on one line, as the panel shows them one under the other.
std::string ReadoutValues(const PlotModel& plot);

// What a picture shrunk below its own size cannot show legibly, as text on the cells around
// it: the readout's values on the row under it (none without a readout); then the picture's
// texts, from its top down (the title, the ends of the ranges, the labels with their scale, a
// line for each row of texts), on the columns right of the picture where at least
// kLeastCaptionColumns are free, else on the rows under the readout, as many as there are.
constexpr int kLeastCaptionColumns = 16;
std::vector<PictureCaption> PictureCaptions(const PlotModel& plot, const PictureArea& area, int columns, int rows);

}  // namespace traccia
