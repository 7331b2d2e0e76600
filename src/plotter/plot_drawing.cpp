// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot_drawing.h"

#include <string>
#include <utility>
#include <vector>

#include "real/real_text.h"
#include "machine/colors.h"
#include "machine/small_font.h"
#include "plotter/recorded_drawing.h"

namespace traccia {

namespace {

// Builds the plot as a PlotModel first and paints it second. The Add functions fill the model from
// the curves and the PlotState, measuring texts with SmallFontTextWidth, so this half needs no
// screen. PaintPlotModel then replays the model kind by kind, and within each list the order of
// insertion is the order of painting, so later entries cover earlier ones. DrawPlot joins the two
// halves and hands the finished model to the screen.
Real R(int value) { return Real::FromInt(value); }

// Round(centre - width / 2), with centre given in half pixels (779 for 389.5).
int Centred(int doubleCentre, int width) {
  // The halves are kept until the single rounding at the end: 779 and a width of 41 give 389.5 -
  // 20.5 = 369.
  return static_cast<int>(Round(R(doubleCentre) / R(2) - R(width) / R(2)));
}

// Leaves the width to AddText, which every text passes through on its way into the model.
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

// The area, the frame and the axes.
void AddFrameAndAxes(PlotModel& model, const PlotState& state) {
  model.area = {kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, colors::kCyan};
  const int c = colors::kLightRed;
  model.frame = {PlotLine{kFrameLeft, kFrameTop, kFrameRight, kFrameTop, c, 3},
                 PlotLine{kFrameRight, kFrameTop, kFrameRight, kFrameBottom, c, 3},
                 PlotLine{kFrameRight, kFrameBottom, kFrameLeft, kFrameBottom, c, 3},
                 PlotLine{kFrameLeft, kFrameBottom, kFrameLeft, kFrameTop, c, 3}};
  const int m = colors::kMagenta;
  model.axes = {PlotLine{kFrameLeft, state.AxisRow, kFrameRight, state.AxisRow, m, 3},
                PlotLine{state.AxisColumn, kFrameTop, state.AxisColumn, kFrameBottom, m, 3}};
}

// Calls add(v) for the multiples of step strictly inside (low, high): positive ones from
// the axis outward first, then the negative ones.
template <typename Add>
void ForEachGridValue(Real low, Real high, Real step, Add add) {
  // A step that underflowed to 0 (ranges near the smallest Real) would never leave the range.
  if (!(step > Real())) return;
  // Starts at the axis and tests only the upper end, so the range has to contain 0. Multiplying k
  // by the step, instead of adding the step repeatedly, keeps rounding errors from piling up. For
  // -25 to 25 and step 1 this yields 1 to 24; 0 itself is left to the axis.
  for (int k = 1;; ++k) {
    const Real v = R(k) * step;
    if (!(v < high)) break;
    add(v);
  }
  // With low at 0 the first test already ends this loop.
  for (int k = -1;; --k) {
    const Real v = R(k) * step;
    if (!(v > low)) break;
    add(v);
  }
}

void AddGrid(PlotModel& model, const PlotState& state) {
  const int c = colors::kLightRed;
  ForEachGridValue(state.YLow, state.YHigh, state.YGridStep, [&](Real v) {
    model.grid.push_back({MapX(state, state.XLow), MapY(state, v), MapX(state, state.XHigh), MapY(state, v), c, 1});
  });
  ForEachGridValue(state.XLow, state.XHigh, state.XGridStep, [&](Real v) {
    model.grid.push_back({MapX(state, v), MapY(state, state.YLow), MapX(state, v), MapY(state, state.YHigh), c, 1});
  });
}

void AddCurves(PlotModel& model, const PlotCurves& curves, const PlotState& state) {
  const auto add = [&](int color, const std::vector<int>& ys) {
    // The reference points into model.curves and would dangle if the vector grew, so it is used
    // only until the next emplace_back.
    PlotCurve& curve = model.curves.emplace_back();
    curve.color = color;
    curve.points.resize(std::size_t(curves.count));
    // Reads count entries from PixelX and from ys, so both must hold at least that many.
    for (int k = 0; k < curves.count; ++k) curve.points[std::size_t(k)] = {state.PixelX[k], ys[k]};
  };
  add(colors::kYellow, state.PixelY1);
  if (curves.twoCurves) add(colors::kLightBlue, state.PixelY2);
}

// A text with its width in the plot's font.
void AddText(PlotModel& model, PlotText text) {
  // Measured before the move below, after which the string's content is unspecified.
  text.width = SmallFontTextWidth(text.text);
  model.texts.push_back(std::move(text));
}

void AddTitle(PlotModel& model, const PlotCurves& curves) {
  if (!curves.twoCurves) {
    // Counting from position 0, substr accepts a shorter or empty title and returns it whole.
    std::string title = curves.title1.substr(0, 50);
    const int x = Centred(779, SmallFontTextWidth(title));
    model.title = title;
    AddText(model, Text(x, 13, colors::kWhite, TextAnchor::kMiddle, std::move(title)));
    return;
  }
  std::string title1 = curves.title1.substr(0, 29);
  std::string title2 = curves.title2.substr(0, 29);
  model.title = title1 + "," + title2;
  // Ends at column 388, just left of the comma on the middle column.
  const int x1 = static_cast<int>(Round(R(779) / R(2) - R(SmallFontTextWidth(title1)) - R(1)));
  AddText(model, Text(x1, 13, colors::kYellow, TextAnchor::kEnd, std::move(title1)));
  AddText(model, Text(390, 13, colors::kWhite, TextAnchor::kStart, ","));
  AddText(model, Text(398, 13, colors::kLightBlue, TextAnchor::kStart, std::move(title2)));
}

void AddAxisLabels(PlotModel& model, const PlotCurves& curves, const PlotState& state) {
  std::string xLabel = ScaleLabel(curves.xLabel, state.XGridStep);
  const int x = Centred(779, SmallFontTextWidth(xLabel));
  AddText(model, Text(x, 465, colors::kWhite, TextAnchor::kMiddle, std::move(xLabel)));
  std::string yLabel = ScaleLabel(curves.yLabel, state.YGridStep);
  // A vertical text extends along the rows, so its width is centred on row 240: a width of 100
  // gives 190.
  const int y = Centred(480, SmallFontTextWidth(yLabel));
  AddText(model, Text(140, y, colors::kWhite, TextAnchor::kMiddle, std::move(yLabel), TextDirection::Vertical));
}

void AddRangeEnds(PlotModel& model, const PlotCurves& curves, const PlotState& state) {
  // The width sets the digits shown: -25 becomes -2.50E+01 at 9 and -2.500E+01 at 10.
  const int width = curves.twoCurves ? 10 : 9;
  const int c = colors::kLightRed;
  std::string xLow = FormatScientific(state.XLow, width);
  std::string xHigh = FormatScientific(state.XHigh, width);
  std::string yLow = FormatScientific(state.YLow, width);
  std::string yHigh = FormatScientific(state.YHigh, width);
  // A text is placed by its left edge, so one that ends at a fixed column starts its own width
  // before it. The positions are computed ahead of the calls that move the strings: argument order
  // is unspecified, and measuring inside the same call could meet an already moved string.
  const int xHighAt = kFrameRight - SmallFontTextWidth(xHigh);
  const int yLowAt = 148 - SmallFontTextWidth(yLow);
  const int yHighAt = 148 - SmallFontTextWidth(yHigh);
  AddText(model, Text(kFrameLeft, 465, c, TextAnchor::kStart, std::move(xLow)));
  AddText(model, Text(xHighAt, 465, c, TextAnchor::kEnd, std::move(xHigh)));
  AddText(model, Text(yLowAt, 450, c, TextAnchor::kEnd, std::move(yLow)));
  AddText(model, Text(yHighAt, 25, c, TextAnchor::kEnd, std::move(yHigh)));
}

void PaintLines(GraphicsScreen& graphics, const std::vector<PlotLine>& lines) {
  for (const PlotLine& line : lines) {
    graphics.SetDrawColor(line.color);
    graphics.SetLineWidth(line.width);
    graphics.DrawLine(line.x1, line.y1, line.x2, line.y2);
  }
}

void PaintCurves(GraphicsScreen& graphics, const std::vector<PlotCurve>& curves) {
  // PaintLines leaves its last width set, which is the axes' 3 when the grid is empty.
  graphics.SetLineWidth(1);
  // The first curve's size serves for all of them, so every curve needs as many points; AddCurves
  // gives each curves.count. With no point or one, no segment is drawn.
  const std::size_t count = curves.empty() ? 0 : curves.front().points.size();
  // Segment by segment, so that curve 2 lies on top wherever the curves meet.
  for (std::size_t k = 1; k < count; ++k) {
    for (const PlotCurve& curve : curves) {
      graphics.SetDrawColor(curve.color);
      graphics.DrawLine(curve.points[k - 1].x, curve.points[k - 1].y, curve.points[k].x, curve.points[k].y);
    }
  }
}

}  // namespace

std::string ScaleLabel(const std::string& label, Real gridStep) {
  // Only the label is cut, so the scale is always complete: "w " with step 1 gives "w , (scala 1:
  // 1.000E+00)".
  return label.substr(0, 28) + ", (scala 1:" + FormatScientific(gridStep, 10) + ")";
}

PlotModel BuildPlotModel(const PlotCurves& curves, const PlotState& state) {
  PlotModel model;
  AddFrameAndAxes(model, state);
  AddGrid(model, state);
  AddCurves(model, curves, state);
  AddTitle(model, curves);
  AddAxisLabels(model, curves, state);
  AddRangeEnds(model, curves, state);
  // Added last so that the 0 lies over the x label where they meet: with the axis on row 455 it
  // starts at row 460, and the label at 465.
  AddText(model, Text(state.AxisColumn - 10, state.AxisRow + 5, colors::kMagenta, TextAnchor::kStart, FormatInteger(0, 1)));
  model.drawn = true;
  return model;
}

void PaintPlotModel(GraphicsScreen& graphics, const PlotModel& model) {
  // The fill comes first because it would cover everything inside the frame. The grid follows the
  // axes and so crosses them.
  graphics.SetFillColor(model.area.color);
  graphics.FillBox(model.area.x1, model.area.y1, model.area.x2, model.area.y2);
  PaintLines(graphics, model.frame);
  PaintLines(graphics, model.axes);
  PaintLines(graphics, model.grid);
  PaintCurves(graphics, model.curves);
  for (const PlotText& text : model.texts) WriteText(graphics, text);
}

void DrawPlot(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state) {
  graphics.OpenGraphics();
  PlotModel model = BuildPlotModel(curves, state);
  PaintPlotModel(graphics, model);
  // Moved only now, because painting still reads the local model.
  graphics.Model() = std::move(model);
}

}  // namespace traccia
