// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "exports/plot_export_options.h"
#include "machine/plot_model.h"

namespace traccia {

// The plot of the model as a one-page PDF, as vectors: a page of 640 x 480 points times the
// options' scale, a pixel of the frame a point square (times the scale), the boxes filled, the
// lines and curves stroked as the SVG strokes them, every text drawn in the plot's stroke font
// and laid over by its characters as invisible text (render mode 3) in Courier, one of the
// standard fonts every reader has, so that a reader can find, select and copy them. The title
// is the document's Title. On paper, the colours are paper.h's.
std::string PlotPdf(const PlotModel& model, const PlotExportOptions& options = {});

// The document written to path as OutputFile writes (see files/output_file.h). False, with
// the reason, when it cannot be.
bool WritePlotPdf(const std::string& path, const PlotModel& model, const PlotExportOptions& options,
                  std::string* error);

}  // namespace traccia
