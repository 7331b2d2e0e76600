// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once


#include "machine/devices.h"
#include "plotter/plot_curves.h"

namespace traccia {

// The plot of curves, one or two on one scale read off together: draws, runs the crosshair
// until Esc, and returns in text mode.
void Plot(Devices& devices, const PlotCurves& curves);

// What the plot shows when the crosshair stands on sample cursorIndex, drawn without reading
// a key; the graphics screen is left open. The picture of the interactive plot at that moment.
void DrawPlotOnSample(GraphicsScreen& graphics, const PlotCurves& curves, int cursorIndex);
// The same plot before the crosshair and its readout are drawn over it.
void DrawPlotWithoutCursor(GraphicsScreen& graphics, const PlotCurves& curves);

}  // namespace traccia
