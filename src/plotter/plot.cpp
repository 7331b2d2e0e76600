// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot.h"


#include "plotter/cursor.h"
#include "plotter/plot_drawing.h"
#include "plotter/plot_state.h"

namespace traccia {

namespace {

// Takes curves from geometry to the screen, with or without a crosshair. Each entry point computes
// its PlotState first, because drawing reads it. DrawPlot has to precede the crosshair, since it
// opens the graphics screen and its area fill would cover a cursor drawn earlier. Plot then stays
// in the cursor loop and closes the screen afterwards.
void DrawWithCrosshair(GraphicsScreen& graphics, const PlotCurves& curves, PlotState& state, Crosshair& crosshair,
                       int cursorIndex) {
  DrawPlot(graphics, curves, state);
  crosshair.DrawCursor(cursorIndex);
  crosshair.ShowReadout(cursorIndex);
}

}  // namespace

void Plot(Devices& devices, const PlotCurves& curves) {
  PlotState state = ComputePlotGeometry(curves);
  Crosshair crosshair(devices.graphics, curves, state);
  const int start = MiddleSample(curves.count);
  DrawWithCrosshair(devices.graphics, curves, state, crosshair, start);
  const StepTones tones = devices.sonify ? StepTonesOf(curves, state) : StepTones();
  // The loop gets a pointer to the local tones, which outlive it; null means silent steps.
  RunCursorLoop(devices.console, crosshair, curves.count, start, devices.sonify ? &tones : nullptr);
  crosshair.ReleaseBlock();
  devices.graphics.CloseGraphics();
}

void DrawPlotOnSample(GraphicsScreen& graphics, const PlotCurves& curves, int cursorIndex) {
  PlotState state = ComputePlotGeometry(curves);
  Crosshair crosshair(graphics, curves, state);
  DrawWithCrosshair(graphics, curves, state, crosshair, cursorIndex);
  crosshair.ReleaseBlock();
}

void DrawPlotWithoutCursor(GraphicsScreen& graphics, const PlotCurves& curves) {
  PlotState state = ComputePlotGeometry(curves);
  DrawPlot(graphics, curves, state);
}

}  // namespace traccia
