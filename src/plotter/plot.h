// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "real/real.h"
#include "machine/devices.h"
#include "plotter/plot_curves.h"

namespace traccia {

// The plot of curves: draws, runs the crosshair until Esc, and returns in text mode.
void Plot(Devices& devices, const PlotCurves& curves);

// The one-curve plot: draws, runs the crosshair until Esc, and returns in text mode.
void PlotOneCurve(Devices& devices, std::vector<Real> xs, std::vector<Real> ys, int count, std::string title,
                  std::string xLabel, std::string yLabel);

// Two curves on one scale, read off together.
void PlotTwoCurves(Devices& devices, std::vector<Real> xs, std::vector<Real> ys1, std::vector<Real> ys2, int count,
                   std::string title1, std::string title2, std::string xLabel, std::string yLabel);

// What the plot shows when the crosshair stands on sample cursorIndex, drawn without reading
// a key; the graphics screen is left open. The picture of the interactive plot at that moment.
void DrawPlotOnSample(GraphicsScreen& graphics, const PlotCurves& curves, int cursorIndex);
// The same plot before the crosshair and its readout are drawn over it.
void DrawPlotWithoutCursor(GraphicsScreen& graphics, const PlotCurves& curves);

}  // namespace traccia
