// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/ordinate_pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plotter/plot.h"
#include "support/headless_in_memory.h"
#include "support/plot_testing.h"

namespace traccia {
namespace {

using support::HeadlessInMemory;
using support::Num;
using support::OneCurve;
using support::TwoCurves;

TEST(OrdinatePitch, ThreeOctavesOnAMusicalScaleOverTheYRange) {
  PlotState state;
  state.YLow = Num("-4");
  state.YHigh = Num("12");
  struct Case {
    const char* y;
    double hz;
  } cases[] = {
      {"-4", 200}, {"12", 1600}, {"4", 565.685}, {"0", 336.359},  // the middle: the octaves' geometric mean
      {"-1E30", 200}, {"1E30", 1600},                             // outside the range: its ends
  };
  for (const Case& c : cases) EXPECT_NEAR(OrdinatePitch(state, Num(c.y)), c.hz, 0.001) << c.y;
  // Equal rises are equal intervals: each quarter of the range is 3/4 of an octave.
  const double ratio = OrdinatePitch(state, Num("0")) / OrdinatePitch(state, Num("-4"));
  EXPECT_NEAR(OrdinatePitch(state, Num("8")) / OrdinatePitch(state, Num("4")), ratio, 1e-9);
}

// The plot heard: each step sounds curve 1's then curve 2's ordinate for 80 ms, after the
// step's own 1 ms pause; the ends' beep stays as it is.
TEST(OrdinatePitch, EachCrosshairStepSoundsItsOrdinatesCurveOneThenTwo) {
  const PlotCurves curves = TwoCurves("-25", "25", support::Identity, [](Real x) { return -x; });
  HeadlessInMemory presenter("<Right><Left>" + support::Repeated("<Left>", 101) + "<Esc>");
  Devices devices(presenter);
  devices.sonify = true;
  Plot(devices, curves);
  const PlotState state = ComputePlotGeometry(curves);
  auto hz = [&](const std::vector<Real>& ys, int k) {
    return std::to_string(std::lround(OrdinatePitch(state, ys[std::size_t(k)])));
  };
  const std::vector<std::string>& events = presenter.Events();
  ASSERT_GE(events.size(), 14u);
  const std::vector<std::string> firstStep = {"0 pause 1",   "1 tone " + hz(curves.ys1, 101), "1 pause 80", "81 tone off",
                                              "81 tone " + hz(curves.ys2, 101), "81 pause 80", "161 tone off"};
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 7), firstStep);
  EXPECT_EQ(events[8], "162 tone " + hz(curves.ys1, 100));
  // Curve 1 rises to the right and curve 2 falls: their pitches cross at the middle.
  EXPECT_GT(std::stoi(hz(curves.ys1, 101)), std::stoi(hz(curves.ys2, 101)));
  // The left end: the beep, then the end sample's tones.
  const std::vector<std::string> end(events.end() - 10, events.end());
  EXPECT_TRUE(end[0].ends_with("tone 220")) << end[0];
  EXPECT_TRUE(end[4].ends_with("tone 200")) << end[4];
  EXPECT_TRUE(end[7].ends_with("tone 1600")) << end[7];
}

TEST(OrdinatePitch, WithoutSonifyAStepIsSilent) {
  HeadlessInMemory presenter("<Right><Esc>");
  Devices devices(presenter);
  Plot(devices, OneCurve("-25", "25", support::Identity));
  EXPECT_EQ(presenter.Events(), std::vector<std::string>{"0 pause 1"});
}

}  // namespace
}  // namespace traccia
