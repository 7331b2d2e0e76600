// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "support/plot_testing.h"

namespace traccia {
namespace {

using support::Identity;
using support::Num;
using support::OneCurve;
using support::TwoCurves;

struct Text {
  int color;
  TextDirection direction;
  int x, y;
  std::string text;
};

// A picture is drawn on a display of its own, so that it can be compared with another.
class Picture {
 public:
  Picture() : graphics(display) { graphics.OpenGraphics(); }
  int At(int x, int y) const { return graphics.PixelAt(x, y); }
  void Write(const Text& t) {
    graphics.SetDrawColor(t.color);
    graphics.SetTextDirection(t.direction);
    graphics.DrawTextAt(t.x, t.y, t.text);
  }
  int Width(const std::string& text, TextDirection direction = TextDirection::Horizontal) {
    graphics.SetTextDirection(direction);
    return graphics.TextPixelWidth(text);
  }
  Display display;
  GraphicsScreen graphics;
};

// Every pixel of the rectangle is the same in both pictures.
::testing::AssertionResult SameRegion(const Picture& a, const Picture& b, int x1, int y1, int x2, int y2) {
  int inked = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      if (a.At(x, y) != b.At(x, y)) {
        return ::testing::AssertionFailure() << "differs at (" << x << ", " << y << "): " << a.At(x, y) << " vs "
                                             << b.At(x, y);
      }
      inked += a.At(x, y) != 0;
    }
  if (inked == 0) return ::testing::AssertionFailure() << "nothing drawn there";
  return ::testing::AssertionSuccess();
}

// The text's strokes in color where the reference has ink, and no such pixel elsewhere: for a
// text drawn over the curve.
::testing::AssertionResult SameInk(const Picture& plot, const Picture& text, int color, int x1, int y1, int x2,
                                   int y2) {
  int inked = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const bool ink = text.At(x, y) != 0;
      inked += ink;
      if (ink != (plot.At(x, y) == color)) return ::testing::AssertionFailure() << "at (" << x << ", " << y << ")";
    }
  if (inked == 0) return ::testing::AssertionFailure() << "no text there";
  return ::testing::AssertionSuccess();
}

struct Drawn : Picture {
  explicit Drawn(const PlotCurves& c) : curves(c), state(ComputePlotGeometry(curves)) {
    DrawPlot(graphics, curves, state);
  }
  PlotCurves curves;
  PlotState state;
};

// Rows of y = v and columns of x = v over [-25, 25], worked out here in double.
int Row(double v) { return static_cast<int>(std::round((v + 25) * -430 / 50 + 455)); }
int Column(double v) { return static_cast<int>(std::round((v + 25) * 479 / 50 + 150)); }

class LinePlot : public ::testing::Test {
 protected:
  Drawn plot{OneCurve("-25", "25", Identity)};
};

TEST_F(LinePlot, FrameAndAxes) {
  EXPECT_EQ(plot.At(0, 0), 0);
  EXPECT_EQ(plot.At(300, 100), 3);  // the cyan area
  // The frame 3 pixels wide on the frame's edges, in light red, clear of the axes.
  for (int x : {160, 300, 500, 620}) {
    for (int y : {24, 25, 26, 454, 455, 456}) EXPECT_EQ(plot.At(x, y), 12) << x << " " << y;
    EXPECT_EQ(plot.At(x, 23), 0);
    EXPECT_EQ(plot.At(x, 457), 0);
  }
  for (int y : {40, 200, 400}) {
    for (int x : {149, 150, 151, 628, 629, 630}) EXPECT_EQ(plot.At(x, y), 12) << x << " " << y;
  }
  // Axes in magenta, 3 pixels wide, through the origin; grid lines cross them afterwards.
  EXPECT_EQ(plot.state.AxisColumn, 390);
  EXPECT_EQ(plot.state.AxisRow, 240);
  for (int x = 152; x <= 627; ++x) {
    if (std::abs(x - 390) <= 2) continue;
    const bool gridColumn = plot.At(x, 100) == 12;
    for (int y : {239, 240, 241}) EXPECT_EQ(plot.At(x, y), gridColumn ? 12 : 5) << x << " " << y;
    EXPECT_NE(plot.At(x, 238), 5);
    EXPECT_NE(plot.At(x, 242), 5);
  }
  for (int y = 27; y <= 453; ++y) {
    if (std::abs(y - 240) <= 2 || plot.At(200, y) == 12) continue;
    for (int x : {389, 390, 391}) EXPECT_EQ(plot.At(x, y), 5) << x << " " << y;
    EXPECT_NE(plot.At(388, y), 5);
    EXPECT_NE(plot.At(392, y), 5);
  }
}

TEST_F(LinePlot, GridLinesOnEveryInnerMultipleOfTheStep) {
  EXPECT_EQ(plot.state.XGridStep, Num("1"));
  EXPECT_EQ(plot.state.YGridStep, Num("1"));
  std::set<int> expectedRows, expectedColumns;
  for (int k = 1; k <= 24; ++k) {
    for (int v : {k, -k}) {
      expectedRows.insert(Row(v));
      expectedColumns.insert(Column(v));
    }
  }
  ASSERT_EQ(expectedRows.size(), 48u);
  // Down column 300 and along row 100, away from the axes; the curve crosses them once each.
  std::set<int> rows, columns;
  for (int y = 27; y <= 453; ++y)
    if (plot.At(300, y) == 12 && std::abs(y - 240) > 1) rows.insert(y);
  for (int x = 152; x <= 627; ++x)
    if (plot.At(x, 100) == 12 && std::abs(x - 390) > 1) columns.insert(x);
  EXPECT_EQ(rows, expectedRows);
  EXPECT_EQ(columns, expectedColumns);
  // Each line spans the frame, 1 pixel wide.
  for (int x = 152; x <= 627; x += 5) {
    if (plot.At(x, 100) != 12 && std::abs(x - 390) > 1) {
      EXPECT_EQ(plot.At(x, Row(10)), 12) << x;
      EXPECT_NE(plot.At(x, Row(10) - 1), 12) << x;
    }
  }
}

TEST_F(LinePlot, CurveInYellow) {
  const int zeroRight = 380 + plot.Width("0");
  for (int k = 0; k < 201; ++k) {
    const double x = -25 + k * 0.25;
    const int px = Column(x), py = Row(x);
    if (px >= 380 && px < zeroRight && py >= 245 && py < 254) continue;  // under the "0"
    EXPECT_EQ(plot.At(px, py), 14) << k;
  }
}

TEST_F(LinePlot, TextsAtTheirPlaces) {
  // The texts alone on a blank screen, where the plot must have put them.
  Picture expected;
  const std::string title = "y = w";
  const std::string xLabel = "w , (scala 1: 1.000E+00)";
  const std::string yLabel = "y , (scala 1: 1.000E+00)";
  const int yLabelWidth = expected.Width(yLabel, TextDirection::Vertical);
  expected.Write({15, TextDirection::Horizontal, static_cast<int>(std::round(389.5 - expected.Width(title) / 2.0)),
                  13, title});
  const int xLabelAt = static_cast<int>(std::lround(389.5 - expected.Width(xLabel) / 2.0));
  expected.Write({15, TextDirection::Horizontal, xLabelAt, 465, xLabel});
  expected.Write({15, TextDirection::Vertical, 140, static_cast<int>(std::lround(240 - yLabelWidth / 2.0)), yLabel});
  expected.Write({12, TextDirection::Horizontal, 150, 465, "-2.50E+01"});
  expected.Write({12, TextDirection::Horizontal, 629 - expected.Width(" 2.50E+01"), 465, " 2.50E+01"});
  expected.Write({12, TextDirection::Horizontal, 148 - expected.Width("-2.50E+01"), 450, "-2.50E+01"});
  expected.Write({12, TextDirection::Horizontal, 148 - expected.Width(" 2.50E+01"), 25, " 2.50E+01"});
  expected.Write({5, TextDirection::Horizontal, 380, 245, "0"});

  EXPECT_TRUE(SameRegion(plot, expected, 0, 0, 639, 22));     // the title
  EXPECT_TRUE(SameRegion(plot, expected, 0, 458, 639, 479));  // x label and the x range ends
  EXPECT_TRUE(SameRegion(plot, expected, 0, 0, 148, 479));    // y label and the y range ends
  EXPECT_TRUE(SameInk(plot, expected, 5, 380, 245, 380 + plot.Width("0") - 1, 253));
}

TEST(DrawPlot, TitleCutTo50CharactersAndLabelTo28BeforeItsScale) {
  const std::string expression(60, '7');
  PlotCurves curves = OneCurve("-1", "1", [](Real) { return Num("7"); }, "y = " + expression);
  curves.xLabel = std::string(30, 'x');
  Drawn plot(curves);
  Picture expected;
  const std::string title = "y = " + expression.substr(0, 46);
  expected.Write({15, TextDirection::Horizontal, static_cast<int>(std::lround(389.5 - expected.Width(title) / 2.0)),
                  13, title});
  EXPECT_TRUE(SameRegion(plot, expected, 0, 0, 639, 22));

  EXPECT_EQ(ScaleLabel("w ", Num("1")), "w , (scala 1: 1.000E+00)");
  // Between the two x range ends only the label stands, and the "0" drawn over it.
  const std::string xLabel = std::string(28, 'x') + ", (scala 1: 1.000E-01)";
  const int xLabelAt = static_cast<int>(std::lround(389.5 - expected.Width(xLabel) / 2.0));
  ASSERT_GT(xLabelAt, 210);
  ASSERT_LT(xLabelAt + expected.Width(xLabel), 570);
  expected.Write({15, TextDirection::Horizontal, xLabelAt, 465, xLabel});
  expected.Write({5, TextDirection::Horizontal, 380, 460, "0"});
  EXPECT_TRUE(SameRegion(plot, expected, 210, 458, 570, 479));
  // A constant positive curve: the x axis on the bottom edge, the "0" below the frame.
  EXPECT_EQ(plot.state.AxisRow, 455);
  Picture zero;
  zero.Write({5, TextDirection::Horizontal, 380, 460, "0"});
  EXPECT_TRUE(SameInk(plot, zero, 5, 380, 460, 380 + zero.Width("0") - 1, 468));
}

TEST(DrawPlot, GridStepThatUnderflowsDrawsNoGridInsteadOfLoopingForever) {
  // Values of about 1E-38 give a step of 1E-39, below the smallest number: it becomes 0.
  Drawn plot(OneCurve("-1", "1", [](Real x) { return x * Num("1E-38"); }));
  EXPECT_EQ(plot.state.YGridStep, Real());
  EXPECT_GT(plot.state.XGridStep, Real());
  int gridRows = 0;
  for (int y = 30; y < 450; ++y) gridRows += plot.At(200, y) == 12;
  EXPECT_EQ(gridRows, 0);
}

TEST(DrawPlot, TwoCurvesCurveTwoOnTop) {
  Drawn plot(TwoCurves("-25", "25", Identity, [](Real x) { return x / Num("2"); }));
  EXPECT_EQ(plot.At(390, 240), 9);  // where they cross
  for (int k = 0; k < 201; k += 10) {
    const double x = -25 + k * 0.25;
    if (k == 100) continue;
    EXPECT_EQ(plot.At(Column(x), Row(x)), 14) << k;
    EXPECT_EQ(plot.At(Column(x), Row(x / 2)), 9) << k;
  }
  // Title: curve 1 in yellow ending at column 388, a white comma at 390, curve 2 from 398.
  Picture expected;
  expected.Write({14, TextDirection::Horizontal, 389 - expected.Width("w"), 13, "w"});
  expected.Write({15, TextDirection::Horizontal, 390, 13, ","});
  expected.Write({9, TextDirection::Horizontal, 398, 13, "w/2"});
  // Range ends with four digits.
  expected.Write({12, TextDirection::Horizontal, 150, 465, "-2.500E+01"});
  expected.Write({12, TextDirection::Horizontal, 148 - expected.Width("-2.500E+01"), 450, "-2.500E+01"});
  EXPECT_TRUE(SameRegion(plot, expected, 0, 0, 639, 22));
  EXPECT_TRUE(SameRegion(plot, expected, 0, 440, 148, 460));
  EXPECT_TRUE(SameRegion(plot, expected, 150, 465, 150 + expected.Width("-2.500E+01") - 1, 479));
}

// The model is finished before a pixel is drawn: built with no screen at all, it holds the
// grid steps in its scale texts and, painted on a fresh screen, gives the very frame DrawPlot
// draws (so that the cells and the exports, which read the model alone, show the same plot).
TEST(BuildPlotModel, CompleteWithoutAScreenAndPaintedAsDrawn) {
  const PlotCurves curves = TwoCurves("-25", "25", Identity, [](Real x) { return x / Num("2"); });
  const PlotState state = ComputePlotGeometry(curves);
  const PlotModel model = BuildPlotModel(curves, state);
  ASSERT_TRUE(model.drawn);
  EXPECT_EQ(model.title, "w,w/2");
  EXPECT_EQ(model.curves.size(), 2u);
  bool xScale = false, yScale = false;
  for (const PlotText& text : model.texts) {
    xScale |= text.text == ScaleLabel(curves.xLabel, state.XGridStep);
    yScale |= text.text == ScaleLabel(curves.yLabel, state.YGridStep) && text.direction == TextDirection::Vertical;
    EXPECT_GT(text.width, 0) << text.text;
  }
  EXPECT_TRUE(xScale && yScale);
  Drawn drawn(curves);
  Picture painted;
  PaintPlotModel(painted.graphics, model);
  EXPECT_EQ(painted.display.pixels, drawn.display.pixels);
}

TEST(DrawPlot, TwoTitlesCutTo29Characters) {
  PlotCurves curves = TwoCurves("-1", "1", Identity, Identity);
  curves.title1 = std::string(40, '1');
  curves.title2 = std::string(40, '2');
  Drawn plot(curves);
  Picture expected;
  const std::string title1(29, '1'), title2(29, '2');
  expected.Write({14, TextDirection::Horizontal, 389 - expected.Width(title1), 13, title1});
  expected.Write({15, TextDirection::Horizontal, 390, 13, ","});
  expected.Write({9, TextDirection::Horizontal, 398, 13, title2});
  EXPECT_TRUE(SameRegion(plot, expected, 0, 0, 639, 22));
}

// The mapping's products leave the Real range: drawn through the long double mapping.
TEST(DrawPlot, RangeTooWideForRealStillDrawnRight) {
  Drawn plot(OneCurve("0", "200", [](Real x) { return x * Num("5E34"); }));
  EXPECT_EQ(plot.state.AxisRow, 416);
  for (int k = 0; k < 200; k += 8) {  // no ties among these
    const int px = static_cast<int>(std::lround(150 + 479.0 * (k + 20) / 220));
    const int py = static_cast<int>(std::lround(455 - 430.0 * (k + 20) / 220));
    EXPECT_EQ(plot.At(px, py), 14) << k;
  }
}

}  // namespace
}  // namespace traccia
