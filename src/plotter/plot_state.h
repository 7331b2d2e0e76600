// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "real/real.h"
#include "plotter/plot_curves.h"

namespace traccia {

// The plot area: XLow maps to the left column, XHigh to the right one, YLow to the bottom
// row and YHigh to the top one.
constexpr int kFrameLeft = 150;
constexpr int kFrameRight = 629;
constexpr int kFrameTop = 25;
constexpr int kFrameBottom = 455;

// What the drawing and the cursor of one plot read: ranges, scales and pixel positions.
struct PlotState {
  Real XLow, XHigh;  // XLow < 0 < XHigh
  Real YLow, YHigh;  // YLow <= 0 <= YHigh, YLow < YHigh
  Real YGridStep, XGridStep;
  // Ranges so wide that (value - low) * pixel steps leaves the Real range are mapped in
  // long double instead, so that such a plot is still drawn right.
  bool WideXMapping = false;
  bool WideYMapping = false;
  int AxisColumn = 0;
  int AxisRow = 0;
  std::vector<int> PixelX, PixelY1, PixelY2;
};

// Sets XLow, XHigh, YLow and YHigh from the samples (both y arrays for two curves).
void ComputePlotRanges(const PlotCurves& curves, PlotState& state);
int MapX(const PlotState& state, Real x);
int MapY(const PlotState& state, Real y);
// A power of ten, or five times one, that the larger range end is 5 to 50 times.
Real ChooseGridStep(Real low, Real high);

// The ranges, the grid steps, the choice of mapping, the axes and every sample's pixel: all
// that is known before the screen is opened.
PlotState ComputePlotGeometry(const PlotCurves& curves);

}  // namespace traccia
