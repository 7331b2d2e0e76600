// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/plot_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/plot_testing.h"

namespace traccia {
namespace {

using support::Identity;
using support::Num;
using support::OneCurve;
using support::TwoCurves;

// Checks ranges, pixel positions and grid steps against numbers worked out by hand. The range
// cases call ComputePlotRanges alone, while the geometry tests go through ComputePlotGeometry and
// so also cover the choice between Real and long double mapping. The curves have 201 samples, so
// index 200 is the right end of the plot.
TEST(ComputePlotRanges, RangesAlwaysContainZero) {
  struct Case {
    const char* name;
    PlotCurves curves;
    double xLow, xHigh, yLow, yHigh;
  };
  const Case cases[] = {
      {"w over [-25, 25]", OneCurve("-25", "25", Identity), -25, 25, -25, 25},
      {"w over [0, 100]", OneCurve("0", "100", Identity), -10, 100, -10, 100},
      {"w over [2, 12]", OneCurve("2", "12", Identity), -1, 12, -1, 12},
      {"w over [-12, -2]", OneCurve("-12", "-2", Identity), -12, 1, -12, 1},
      {"0", OneCurve("-1", "1", [](Real) { return Real(); }), -1, 1, -1, 1},
      {"3", OneCurve("-1", "1", [](Real) { return Num("3"); }), -1, 1, 0, 3},
      {"5", OneCurve("-1", "1", [](Real) { return Num("5"); }), -1, 1, 0, 5},
      {"-5", OneCurve("-1", "1", [](Real) { return Num("-5"); }), -1, 1, -5, 0},
      {"5w-2 over [1, 2]", OneCurve("1", "2", [](Real x) { return Num("5") * x - Num("2"); }), -0.1, 2, -0.5, 8},
      {"2 and 3", TwoCurves("-1", "1", [](Real) { return Num("2"); }, [](Real) { return Num("3"); }), -1, 1, -0.1,
       3},
      {"w and w/2", TwoCurves("-25", "25", Identity, [](Real x) { return x / Num("2"); }), -25, 25, -25, 25},
      {"-w and 2+w", TwoCurves("0", "1", [](Real x) { return -x; }, [](Real x) { return Num("2") + x; }), -0.1, 1,
       -1, 3},
  };
  for (const Case& c : cases) {
    PlotState state;
    ComputePlotRanges(c.curves, state);
    EXPECT_NEAR(state.XLow.ToDouble(), c.xLow, 1e-9) << c.name;
    EXPECT_NEAR(state.XHigh.ToDouble(), c.xHigh, 1e-9) << c.name;
    EXPECT_NEAR(state.YLow.ToDouble(), c.yLow, 1e-9) << c.name;
    EXPECT_NEAR(state.YHigh.ToDouble(), c.yHigh, 1e-9) << c.name;
    // Fails on a negative zero. The constant curves 3 and 5 reach zero through (low - high) / 10,
    // and that zero must not carry a minus sign.
    EXPECT_FALSE(state.YLow.IsNegative() && state.YLow.IsZero()) << c.name;
  }
}

TEST(ComputePlotGeometry, AxesAndSamplePixels) {
  // Zero lies halfway: 150 + 25 * 479 / 50 = 389.5 for the column and 455 - 25 * 430 / 50 = 240
  // for the row.
  PlotState state = ComputePlotGeometry(OneCurve("-25", "25", Identity));
  EXPECT_EQ(state.AxisColumn, 390);  // 389.5, away from zero
  EXPECT_EQ(state.AxisRow, 240);
  EXPECT_EQ(state.PixelX[0], 150);
  EXPECT_EQ(state.PixelY1[0], 455);
  EXPECT_EQ(state.PixelX[200], 629);
  EXPECT_EQ(state.PixelY1[200], 25);
  EXPECT_FALSE(state.WideXMapping || state.WideYMapping);

  // Constant curves move the axis: 0 gets the range -1 to 1 and a middle axis, 3 gets 0 to 3 with
  // the axis on the bottom row, and -3 gets -3 to 0 with it on the top row.
  EXPECT_EQ(ComputePlotGeometry(OneCurve("-1", "1", [](Real) { return Real(); })).AxisRow, 240);
  EXPECT_EQ(ComputePlotGeometry(OneCurve("-1", "1", [](Real) { return Num("3"); })).AxisRow, 455);
  EXPECT_EQ(ComputePlotGeometry(OneCurve("-1", "1", [](Real) { return Num("-3"); })).AxisRow, 25);
}

TEST(ChooseGridStep, PowersOfTenOrFiveTimesOne) {
  struct Case {
    const char* low;
    const char* high;
    double step;
  };
  // These reach both corrections and neither. With 501 the first guess is 10 and the ratio 50.1 is
  // just over 50, so the step becomes 50; with 400 the ratio is 40 and 10 stays; with 0.04 the
  // guess 0.01 gives only 4, so the step drops to 0.001.
  const Case cases[] = {
      {"-10", "10", 1},  {"-1", "20", 1},       {"-60", "5", 5},       {"0", "400", 10},
      {"-501", "0", 50}, {"-0.7", "7", 0.5},    {"-1", "1", 0.1},      {"-0.03", "0.3", 0.01},
      {"0", "0.04", 0.001}, {"-25", "25", 1}, {"-1E30", "3E37", 1E36},
  };
  for (const Case& c : cases) {
    const double step = ChooseGridStep(Num(c.low), Num(c.high)).ToDouble();
    // The quotient is compared, since the steps run from 0.001 to 1E36 and no single absolute
    // tolerance would suit them.
    EXPECT_NEAR(step / c.step, 1.0, 1e-9) << c.low << " " << c.high;
  }
}

// 200 samples up to 1E37: the products of the mapping would leave the Real range.
TEST(ComputePlotGeometry, RangesTooWideForRealAreMappedInLongDouble) {
  // Only y is wide here: x runs from -20 to 200, while y spans 1.1E37, which is then multiplied by
  // 430 row steps.
  const PlotCurves curves = OneCurve("0", "200", [](Real x) { return x * Num("5E34"); });
  const PlotState state = ComputePlotGeometry(curves);
  EXPECT_NEAR(state.YHigh.ToDouble(), 1E37, 1E27);
  EXPECT_TRUE(state.WideYMapping);
  EXPECT_FALSE(state.WideXMapping);
  for (int k = 0; k < curves.count; ++k) {
    // y from -1E36 to 1E37 over 430 rows.
    const long double exact = 455 - 430.0L * (k + 20) / 220;
    // At k = 13, for example, 430 * 33 / 220 = 64.5 and the exact row is 390.5, so either
    // neighbouring row is accepted.
    if (exact - std::floor(exact) == 0.5L) {
      EXPECT_NEAR(state.PixelY1[k], exact, 0.5L) << k;  // a tie, decided by the rounding of the samples
    } else {
      EXPECT_EQ(state.PixelY1[k], std::roundl(exact)) << k;
    }
  }
  EXPECT_EQ(state.PixelY1[200], 25);
  // Zero is 20 / 220 of the way up: 455 - 39.09 = 415.91, rounded to 416.
  EXPECT_EQ(state.AxisRow, 416);

  const PlotState wideX = ComputePlotGeometry(OneCurve("-1E36", "1E36", Identity));
  EXPECT_TRUE(wideX.WideXMapping);
  EXPECT_TRUE(wideX.WideYMapping);
  EXPECT_EQ(wideX.AxisColumn, 390);
  EXPECT_EQ(wideX.AxisRow, 240);
  // A mapping that overflowed could put samples outside the frame, so each one is checked against
  // its edges.
  for (int k = 0; k < 201; ++k) {
    EXPECT_GE(wideX.PixelX[k], 150);
    EXPECT_LE(wideX.PixelX[k], 629);
    EXPECT_GE(wideX.PixelY1[k], 25);
    EXPECT_LE(wideX.PixelY1[k], 455);
  }
  EXPECT_EQ(wideX.PixelX[0], 150);
  EXPECT_EQ(wideX.PixelX[200], 629);
  EXPECT_EQ(wideX.PixelY1[200], 25);
}

}  // namespace
}  // namespace traccia
