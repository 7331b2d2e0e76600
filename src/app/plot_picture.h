// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/indexed_image.h"
#include "evaluator/sampler.h"

namespace traccia {

// The picture the interactive plot shows for request with the crosshair on sample cursor: its
// pixels, and the plotter's model of them. With kNoCursor, the plot without the crosshair and
// the readout.
struct PlotPicture {
  IndexedImage image;
  PlotModel model;
};
constexpr int kNoCursor = -1;
PlotPicture DrawPlotPicture(const CurveRequest& request, int cursor);

}  // namespace traccia
