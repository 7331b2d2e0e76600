// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot_state.h"

#include <cmath>

namespace traccia {

namespace {

// Turns curve samples into screen geometry. ComputePlotGeometry fixes the ranges first, then tests
// each axis for overflow, and only then maps the axes and samples, because MapX and MapY read both
// the ranges and the wide flags from the PlotState.
Real R(int value) { return Real::FromInt(value); }

// Pixel steps across the plot area, from its first column or row to its last.
constexpr int kColumnSteps = kFrameRight - kFrameLeft;
constexpr int kRowSteps = kFrameBottom - kFrameTop;

// Does (high - low) * pixelSteps, the largest product a mapping forms, leave the Real range?
bool MappingOverflows(Real low, Real high, int pixelSteps) {
  const RealFaultScope faults;
  const Real widest = (high - low) * R(pixelSteps);
  static_cast<void>(widest);
  return faults.Overflowed();
}

int MapWide(Real value, Real low, Real high, int pixelSteps, int origin) {
  const long double v = value.ToLongDouble();
  const long double l = low.ToLongDouble();
  const long double h = high.ToLongDouble();
  return static_cast<int>(std::roundl((v - l) * pixelSteps / (h - l) + origin));
}

}  // namespace

void ComputePlotRanges(const PlotCurves& curves, PlotState& state) {
  const Real a = curves.xs[0];
  const Real b = curves.xs[curves.count - 1];
  // Both ends at zero would leave a range of no width, and the mapping divides by that width.
  if (a.IsZero() && b.IsZero()) {
    state.XLow = R(-1);
    state.XHigh = R(1);
  } else {
    // An end that does not pass zero is replaced by a tenth of the span beyond it: samples from 2
    // to 12 give -1 to 12.
    state.XLow = a < Real() ? a : (a - b) / R(10);
    state.XHigh = b > Real() ? b : (b - a) / R(10);
  }

  Real low = curves.ys1[0];
  Real high = curves.ys1[0];
  auto widen = [&](Real y) {
    if (y < low) low = y;
    if (y > high) high = y;
  };
  // One curve can start at 1, since ys1[0] seeded both bounds; with two, ys2[0] must still be
  // seen.
  for (int k = curves.twoCurves ? 0 : 1; k < curves.count; ++k) {
    widen(curves.ys1[k]);
    if (curves.twoCurves) widen(curves.ys2[k]);
  }
  if (low.IsZero() && high.IsZero()) {
    low = R(-1);
    high = R(1);
  }
  // A flat curve at 5 gets low = 0 and keeps high = 5, so the height stays above zero.
  if (low >= Real()) low = (low - high) / R(10);
  if (high <= Real()) high = (high - low) / R(10);
  state.YLow = low;
  state.YHigh = high;
}

int MapX(const PlotState& state, Real x) {
  if (state.WideXMapping) return MapWide(x, state.XLow, state.XHigh, kColumnSteps, kFrameLeft);
  return static_cast<int>(Round((x - state.XLow) * R(kColumnSteps) / (state.XHigh - state.XLow) + R(kFrameLeft)));
}

// Rows grow downward: YLow maps to the bottom row.
int MapY(const PlotState& state, Real y) {
  // The negative step count flips the axis: YHigh gives 455 - 430 = 25, the top row.
  if (state.WideYMapping) return MapWide(y, state.YLow, state.YHigh, -kRowSteps, kFrameBottom);
  return static_cast<int>(Round((y - state.YLow) * R(-kRowSteps) / (state.YHigh - state.YLow) + R(kFrameBottom)));
}

// The larger magnitude must not be zero, as its logarithm is taken. For 300, p starts at 10 and
// stays, the ratio being 30; for 700 the ratio 70 raises p to 50; for 0.03, p drops from 0.01 to
// 0.001.
Real ChooseGridStep(Real low, Real high) {
  const Real m = Abs(high) > Abs(low) ? Abs(high) : Abs(low);
  const Real ln10 = Ln(R(10));
  Real p = Exp((Trunc(Ln(m) / ln10) - R(1)) * ln10);
  if (m / p > R(50)) p = R(5) * p;
  if (m / p < R(5)) p = p / R(10);
  return p;
}

PlotState ComputePlotGeometry(const PlotCurves& curves) {
  PlotState state;
  ComputePlotRanges(curves, state);
  state.WideXMapping = MappingOverflows(state.XLow, state.XHigh, kColumnSteps);
  state.WideYMapping = MappingOverflows(state.YLow, state.YHigh, kRowSteps);
  state.YGridStep = ChooseGridStep(state.YLow, state.YHigh);
  state.XGridStep = ChooseGridStep(state.XLow, state.XHigh);
  state.AxisColumn = MapX(state, Real());
  state.AxisRow = MapY(state, Real());
  state.PixelX.resize(curves.count);
  state.PixelY1.resize(curves.count);
  if (curves.twoCurves) state.PixelY2.resize(curves.count);
  for (int k = 0; k < curves.count; ++k) {
    state.PixelX[k] = MapX(state, curves.xs[k]);
    state.PixelY1[k] = MapY(state, curves.ys1[k]);
    if (curves.twoCurves) state.PixelY2[k] = MapY(state, curves.ys2[k]);
  }
  return state;
}

}  // namespace traccia
