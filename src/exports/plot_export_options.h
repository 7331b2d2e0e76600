// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace traccia {

// How traccia plot exports the plot, beyond the frame the display shows.
struct PlotExportOptions {
  int scale = 1;       // a PNG's pixels N x N each, an SVG's or PDF's page N times larger: 1 to kMostExportScale
  bool paper = false;  // ink on white paper (paper.h) in place of the screen's colours
  int seconds = 5;     // a sound's length: 2 to 20
};
constexpr int kMostExportScale = 8;

}  // namespace traccia
