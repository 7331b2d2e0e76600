// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/graphics_screen.h"
#include "plotter/plot_curves.h"
#include "plotter/plot_state.h"

namespace traccia {

// Opens the graphics screen and draws the whole picture but the crosshair and the readout:
// area, frame, axes, grid, curve or curves, title, axis labels with their scales, range ends
// and the "0". Sets the grid steps of state.
void DrawPlot(GraphicsScreen& graphics, const PlotCurves& curves, PlotState& state);

// The axis label as the plot writes it: the first 28 characters, then the scale.
std::string ScaleLabel(const std::string& label, Real gridStep);

}  // namespace traccia
