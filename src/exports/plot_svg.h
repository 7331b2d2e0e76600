// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "exports/plot_export_options.h"
#include "machine/plot_model.h"

namespace traccia {

// The plot of the model as an SVG document of the frame's 640 x 480 pixels: black background,
// the boxes as rectangles, the lines at their widths, the curves as polylines, every text in
// the plot's own stroke font as paths, each group labelled with its text (aria-label), and the
// title as the document's <title>, and each text's characters again as a transparent <text> in
// the same place and size, which a browser's find and selection reach. A pixel of the frame is
// the unit square at its coordinates, so that drawn at 640 x 480 the document shows what the
// frame shows; its size is that times the options' scale, and on paper its colours paper.h's.
std::string PlotSvg(const PlotModel& model, const PlotExportOptions& options = {});

// The document written to path as OutputFile writes (see files/output_file.h). False, with
// the reason, when it cannot be.
bool WritePlotSvg(const std::string& path, const PlotModel& model, const PlotExportOptions& options,
                  std::string* error);

}  // namespace traccia
