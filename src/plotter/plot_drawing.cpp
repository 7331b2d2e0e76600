// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot_drawing.h"

#include <string>
#include <utility>
#include <vector>

#include "real/real_text.h"
#include "machine/colors.h"
#include "plotter/recorded_drawing.h"

namespace traccia {

namespace {

Real R(int value) { return Real::FromInt(value); }

// Round(centre - width / 2), with centre given in half pixels (779 for 389.5).
int Centred(int doubleCentre, int width) {
  return static_cast<int>(Round(R(doubleCentre) / R(2) - R(width) / R(2)));
}

PlotText Text(int x, int y, int color, TextAnchor anchor, std::string text,
              TextDirection direction = TextDirection::Horizontal) {
  PlotText t;
  t.x = x;
  t.y = y;
  t.color = color;
  t.anchor = anchor;
  t.direction = direction;
  t.text = std::move(text);
  return t;
}

void DrawFrameAndAxes(GraphicsScreen& graphics, const PlotState& state) {
  PlotModel& model = graphics.Model();
  FillRecordedBox(graphics, {kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, colors::kCyan}, &model.area);
  const int c = colors::kLightRed;
  for (const PlotLine& side : {PlotLine{kFrameLeft, kFrameTop, kFrameRight, kFrameTop, c, 3},
                               PlotLine{kFrameRight, kFrameTop, kFrameRight, kFrameBottom, c, 3},
                               PlotLine{kFrameRight, kFrameBottom, kFrameLeft, kFrameBottom, c, 3},
                               PlotLine{kFrameLeft, kFrameBottom, kFrameLeft, kFrameTop, c, 3}})
    DrawRecordedLine(graphics, side, &model.frame);
  const int m = colors::kMagenta;
  DrawRecordedLine(graphics, {kFrameLeft, state.AxisRow, kFrameRight, state.AxisRow, m, 3}, &model.axes);
  DrawRecordedLine(graphics, {state.AxisColumn, kFrameTop, state.AxisColumn, kFrameBottom, m, 3}, &model.axes);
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
  std::vector<PlotLine>& grid = graphics.Model().grid;
  const int c = colors::kLightRed;
  state.YGridStep = ChooseGridStep(state.YLow, state.YHigh);
  ForEachGridValue(state.YLow, state.YHigh, state.YGridStep, [&](Real v) {
    DrawRecordedLine(graphics, {MapX(state, state.XLow), MapY(state, v), MapX(state, state.XHigh), MapY(state, v), c, 1},
                     &grid);
  });
  state.XGridStep = ChooseGridStep(state.XLow, state.XHigh);
  ForEachGridValue(state.XLow, state.XHigh, state.XGridStep, [&](Real v) {
    DrawRecordedLine(graphics, {MapX(state, v), MapY(state, state.YLow), MapX(state, v), MapY(state, state.YHigh), c, 1},
                     &grid);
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
  std::vector<PlotCurve>& model = graphics.Model().curves;
  const auto record = [&](int color, const std::vector<int>& ys) {
    PlotCurve& curve = model.emplace_back();
    curve.color = color;
    curve.points.resize(std::size_t(curves.count));
    for (int k = 0; k < curves.count; ++k) curve.points[std::size_t(k)] = {state.PixelX[k], ys[k]};
  };
  record(colors::kYellow, state.PixelY1);
  if (curves.twoCurves) record(colors::kLightBlue, state.PixelY2);
}

void DrawTitle(GraphicsScreen& graphics, const PlotCurves& curves) {
  std::vector<PlotText>& texts = graphics.Model().texts;
  if (!curves.twoCurves) {
    std::string title = curves.title1.substr(0, 50);
    const int x = Centred(779, graphics.TextPixelWidth(title));
    graphics.Model().title = title;
    WriteRecordedText(graphics, Text(x, 13, colors::kWhite, TextAnchor::kMiddle, std::move(title)), &texts);
    return;
  }
  std::string title1 = curves.title1.substr(0, 29);
  // Ends at column 388, just left of the comma on the middle column.
  const int x1 = static_cast<int>(Round(R(779) / R(2) - R(graphics.TextPixelWidth(title1)) - R(1)));
  WriteRecordedText(graphics, Text(x1, 13, colors::kYellow, TextAnchor::kEnd, std::move(title1)), &texts);
  WriteRecordedText(graphics, Text(390, 13, colors::kWhite, TextAnchor::kStart, ","), &texts);
  WriteRecordedText(graphics, Text(398, 13, colors::kLightBlue, TextAnchor::kStart, curves.title2.substr(0, 29)), &texts);
  graphics.Model().title = texts[texts.size() - 3].text + "," + texts.back().text;
}

void DrawAxisLabels(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state) {
  std::vector<PlotText>& texts = graphics.Model().texts;
  std::string xLabel = ScaleLabel(curves.xLabel, state.XGridStep);
  const int x = Centred(779, graphics.TextPixelWidth(xLabel));
  WriteRecordedText(graphics, Text(x, 465, colors::kWhite, TextAnchor::kMiddle, std::move(xLabel)), &texts);
  std::string yLabel = ScaleLabel(curves.yLabel, state.YGridStep);
  const int y = Centred(480, graphics.TextPixelWidth(yLabel));
  WriteRecordedText(graphics,
                    Text(140, y, colors::kWhite, TextAnchor::kMiddle, std::move(yLabel), TextDirection::Vertical),
                    &texts);
}

void DrawRangeEnds(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state) {
  std::vector<PlotText>& texts = graphics.Model().texts;
  const int width = curves.twoCurves ? 10 : 9;
  const int c = colors::kLightRed;
  std::string xLow = FormatScientific(state.XLow, width);
  std::string xHigh = FormatScientific(state.XHigh, width);
  std::string yLow = FormatScientific(state.YLow, width);
  std::string yHigh = FormatScientific(state.YHigh, width);
  const int xHighAt = kFrameRight - graphics.TextPixelWidth(xHigh);
  const int yLowAt = 148 - graphics.TextPixelWidth(yLow);
  const int yHighAt = 148 - graphics.TextPixelWidth(yHigh);
  WriteRecordedText(graphics, Text(kFrameLeft, 465, c, TextAnchor::kStart, std::move(xLow)), &texts);
  WriteRecordedText(graphics, Text(xHighAt, 465, c, TextAnchor::kEnd, std::move(xHigh)), &texts);
  WriteRecordedText(graphics, Text(yLowAt, 450, c, TextAnchor::kEnd, std::move(yLow)), &texts);
  WriteRecordedText(graphics, Text(yHighAt, 25, c, TextAnchor::kEnd, std::move(yHigh)), &texts);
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
  WriteRecordedText(graphics,
                    Text(state.AxisColumn - 10, state.AxisRow + 5, colors::kMagenta, TextAnchor::kStart,
                         FormatInteger(0, 1)),
                    &graphics.Model().texts);
  graphics.Model().drawn = true;
}

}  // namespace traccia
