// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "machine/plot_model.h"

namespace traccia {

// The plot of the model as an SVG document of the frame's 640 x 480 pixels: black background,
// the boxes as rectangles, the lines at their widths, the curves as polylines, every text in
// the plot's own stroke font as paths, each group labelled with its text (aria-label), and the
// title as the document's <title>. A pixel of the frame is the unit square at its coordinates,
// so that drawn at 640 x 480 the document shows what the frame shows.
std::string PlotSvg(const PlotModel& model);

// The document written to path as OutputFile writes (see files/output_file.h). False, with
// the reason, when it cannot be.
bool WritePlotSvg(const std::string& path, const PlotModel& model, std::string* error);

}  // namespace traccia
