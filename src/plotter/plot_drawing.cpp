// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot_drawing.h"

#include <string>

#include "real/real_text.h"
#include "devices/colors.h"

namespace traccia {

namespace {

Real R(int value) { return Real::FromInt(value); }

// Round(centre - width / 2), with centre given in half pixels (779 for 389.5).
int Centred(int doubleCentre, int width) {
  return static_cast<int>(Round(R(doubleCentre) / R(2) - R(width) / R(2)));
}

void DrawFrameAndAxes(GraphicsScreen& graphics, const PlotState& state) {
  graphics.SetFillColor(colors::kCyan);
  graphics.FillBox(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  graphics.SetDrawColor(colors::kLightRed);
  graphics.SetLineWidth(3);
  graphics.DrawLine(kFrameLeft, kFrameTop, kFrameRight, kFrameTop);
  graphics.DrawLine(kFrameRight, kFrameTop, kFrameRight, kFrameBottom);
  graphics.DrawLine(kFrameRight, kFrameBottom, kFrameLeft, kFrameBottom);
  graphics.DrawLine(kFrameLeft, kFrameBottom, kFrameLeft, kFrameTop);
  graphics.SetDrawColor(colors::kMagenta);
  graphics.DrawLine(kFrameLeft, state.AxisRow, kFrameRight, state.AxisRow);
  graphics.DrawLine(state.AxisColumn, kFrameTop, state.AxisColumn, kFrameBottom);
}

// Calls draw(v) for the multiples of step strictly inside (low, high): positive ones from
// the axis outward first, then the negative ones.
template <typename Draw>
void ForEachGridValue(Real low, Real high, Real step, Draw draw) {
  // A step that underflowed to 0 (ranges near the smallest Real) would never leave the range.
  if (!(step > Real())) return;
  for (int k = 1;; ++k) {
    const Real v = R(k) * step;
    if (!(v < high)) break;
    draw(v);
  }
  for (int k = -1;; --k) {
    const Real v = R(k) * step;
    if (!(v > low)) break;
    draw(v);
  }
}

void DrawGrid(GraphicsScreen& graphics, PlotState& state) {
  graphics.SetLineWidth(1);
  graphics.SetDrawColor(colors::kLightRed);
  state.YGridStep = ChooseGridStep(state.YLow, state.YHigh);
  ForEachGridValue(state.YLow, state.YHigh, state.YGridStep, [&](Real v) {
    graphics.DrawLine(MapX(state, state.XLow), MapY(state, v), MapX(state, state.XHigh), MapY(state, v));
  });
  state.XGridStep = ChooseGridStep(state.XLow, state.XHigh);
  ForEachGridValue(state.XLow, state.XHigh, state.XGridStep, [&](Real v) {
    graphics.DrawLine(MapX(state, v), MapY(state, state.YLow), MapX(state, v), MapY(state, state.YHigh));
  });
}

void DrawCurves(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state) {
  graphics.SetLineWidth(1);
  graphics.SetDrawColor(colors::kYellow);
  for (int k = 1; k < curves.count; ++k) {
    if (curves.twoCurves) graphics.SetDrawColor(colors::kYellow);
    graphics.DrawLine(state.PixelX[k - 1], state.PixelY1[k - 1], state.PixelX[k], state.PixelY1[k]);
    if (!curves.twoCurves) continue;
    // Segment by segment, so that curve 2 lies on top wherever the curves meet.
    graphics.SetDrawColor(colors::kLightBlue);
    graphics.DrawLine(state.PixelX[k - 1], state.PixelY2[k - 1], state.PixelX[k], state.PixelY2[k]);
  }
}

void DrawTitle(GraphicsScreen& graphics, const PlotCurves& curves) {
  graphics.SetTextDirection(TextDirection::Horizontal);
  if (!curves.twoCurves) {
    graphics.SetDrawColor(colors::kWhite);
    const std::string title = curves.title1.substr(0, 50);
    graphics.DrawTextAt(Centred(779, graphics.TextPixelWidth(title)), 13, title);
    return;
  }
  const std::string title1 = curves.title1.substr(0, 29);
  const std::string title2 = curves.title2.substr(0, 29);
  graphics.SetDrawColor(colors::kYellow);
  // Ends at column 388, just left of the comma on the middle column.
  graphics.DrawTextAt(static_cast<int>(Round(R(779) / R(2) - R(graphics.TextPixelWidth(title1)) - R(1))), 13, title1);
  graphics.SetDrawColor(colors::kWhite);
  graphics.DrawTextAt(390, 13, ",");
  graphics.SetDrawColor(colors::kLightBlue);
  graphics.DrawTextAt(398, 13, title2);
  graphics.SetDrawColor(colors::kWhite);
}

void DrawAxisLabels(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state) {
  const std::string xLabel = ScaleLabel(curves.xLabel, state.XGridStep);
  graphics.DrawTextAt(Centred(779, graphics.TextPixelWidth(xLabel)), 465, xLabel);
  graphics.SetTextDirection(TextDirection::Vertical);
  const std::string yLabel = ScaleLabel(curves.yLabel, state.YGridStep);
  graphics.DrawTextAt(140, Centred(480, graphics.TextPixelWidth(yLabel)), yLabel);
}

void DrawRangeEnds(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state) {
  graphics.SetDrawColor(colors::kLightRed);
  graphics.SetTextDirection(TextDirection::Horizontal);
  const int width = curves.twoCurves ? 10 : 9;
  const std::string xLow = FormatScientific(state.XLow, width);
  const std::string xHigh = FormatScientific(state.XHigh, width);
  const std::string yLow = FormatScientific(state.YLow, width);
  const std::string yHigh = FormatScientific(state.YHigh, width);
  graphics.DrawTextAt(kFrameLeft, 465, xLow);
  graphics.DrawTextAt(kFrameRight - graphics.TextPixelWidth(xHigh), 465, xHigh);
  graphics.DrawTextAt(148 - graphics.TextPixelWidth(yLow), 450, yLow);
  graphics.DrawTextAt(148 - graphics.TextPixelWidth(yHigh), 25, yHigh);
}

}  // namespace

std::string ScaleLabel(const std::string& label, Real gridStep) {
  return label.substr(0, 28) + ", (scala 1:" + FormatScientific(gridStep, 10) + ")";
}

void DrawPlot(GraphicsScreen& graphics, const PlotCurves& curves, PlotState& state) {
  graphics.OpenGraphics();
  DrawFrameAndAxes(graphics, state);
  DrawGrid(graphics, state);
  DrawCurves(graphics, curves, state);
  DrawTitle(graphics, curves);
  DrawAxisLabels(graphics, curves, state);
  DrawRangeEnds(graphics, curves, state);
  graphics.SetDrawColor(colors::kMagenta);
  graphics.DrawTextAt(state.AxisColumn - 10, state.AxisRow + 5, FormatInteger(0, 1));
}

}  // namespace traccia
