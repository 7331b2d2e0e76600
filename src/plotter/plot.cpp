// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot.h"

#include <utility>

#include "plotter/cursor.h"
#include "plotter/plot_drawing.h"
#include "plotter/plot_state.h"

namespace traccia {

namespace {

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
  RunCursorLoop(devices.console, crosshair, curves.count, start, devices.sonify ? &tones : nullptr);
  crosshair.ReleaseBlock();
  devices.graphics.CloseGraphics();
}

void PlotOneCurve(Devices& devices, std::vector<Real> xs, std::vector<Real> ys, int count, std::string title,
                  std::string xLabel, std::string yLabel) {
  Plot(devices, {.xs = std::move(xs), .ys1 = std::move(ys), .count = count, .title1 = std::move(title),
                 .xLabel = std::move(xLabel), .yLabel = std::move(yLabel)});
}

void PlotTwoCurves(Devices& devices, std::vector<Real> xs, std::vector<Real> ys1, std::vector<Real> ys2, int count,
                   std::string title1, std::string title2, std::string xLabel, std::string yLabel) {
  Plot(devices, {.xs = std::move(xs), .ys1 = std::move(ys1), .ys2 = std::move(ys2), .count = count, .twoCurves = true,
                 .title1 = std::move(title1), .title2 = std::move(title2), .xLabel = std::move(xLabel),
                 .yLabel = std::move(yLabel)});
}

void DrawPlotOnSample(GraphicsScreen& graphics, const PlotCurves& curves, int cursorIndex) {
  PlotState state = ComputePlotGeometry(curves);
  Crosshair crosshair(graphics, curves, state);
  DrawWithCrosshair(graphics, curves, state, crosshair, cursorIndex);
  crosshair.ReleaseBlock();
}

}  // namespace traccia
