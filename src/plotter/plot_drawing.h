// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/graphics_screen.h"
#include "plotter/plot_curves.h"
#include "plotter/plot_state.h"

namespace traccia {

// The whole picture but the crosshair and the readout, as data: area, frame, axes, grid, curve
// or curves, title, axis labels with their scales, range ends and the "0", in drawing order.
// It is complete before anything is drawn from it, so that the pixels, the terminal's cells
// and the exported files all read the one finished model.
PlotModel BuildPlotModel(const PlotCurves& curves, const PlotState& state);
// The model's pixels on the graphics screen, in its order (curve 2 over curve 1 segment by
// segment, wherever they meet).
void PaintPlotModel(GraphicsScreen& graphics, const PlotModel& model);
// Opens the graphics screen, builds the model, paints it, and keeps it beside the pixels.
void DrawPlot(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state);

// The axis label as the plot writes it: the first 28 characters, then the scale.
std::string ScaleLabel(const std::string& label, Real gridStep);

}  // namespace traccia
