// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "exports/plot_export_options.h"
#include "machine/indexed_image.h"
#include "machine/plot_model.h"
#include "png/png.h"

namespace traccia {

// The picture scale times larger, each pixel a scale x scale block of its colour.
IndexedImage Enlarged(const IndexedImage& image, int scale);

// What the plot's PNG says of itself: its Title (the model's title), the Software that made
// it, 72 dots an inch times the scale (so that it prints at the size of the picture at scale
// 1), and the paper's palette on paper.
PngFacts PlotPngFacts(const PlotModel& model, const PlotExportOptions& options);

// The frame of the model's plot as an indexed PNG, on paper and enlarged as the options say,
// written to path as OutputFile writes (see files/output_file.h). The frame is used up. False,
// with the reason, when it cannot be.
bool WritePlotPng(const std::string& path, IndexedImage&& frame, const PlotModel& model,
                  const PlotExportOptions& options, std::string* error);

}  // namespace traccia
