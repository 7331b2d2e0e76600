// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "plotter/ordinate_pitch.h"
#include "support/plot_testing.h"

namespace traccia {
namespace {

using support::Identity;
using support::Num;
using support::OneCurve;

// The frames sample k of count sounds in, of a sound of frames frames.
struct Span {
  std::size_t first, end;
};
Span SampleFrames(std::size_t frames, int count, int k) {
  auto start = [&](int j) { return (std::size_t(j) * frames + std::size_t(count) - 1) / std::size_t(count); };
  return {start(k), start(k + 1)};
}

// One channel of the sound.
std::vector<int16_t> Channel(const PlotSound& sound, int channel) {
  std::vector<int16_t> out;
  for (std::size_t i = std::size_t(channel); i < sound.samples.size(); i += std::size_t(sound.channels)) {
    out.push_back(sound.samples[i]);
  }
  return out;
}

// The pitch over frames, from the upward zero crossings: their count over the time between the
// first and the last.
double Pitch(const std::vector<int16_t>& channel, Span span) {
  std::vector<double> ups;
  for (std::size_t f = span.first + 1; f < span.end; ++f) {
    if (channel[f - 1] < 0 && channel[f] >= 0) {
      ups.push_back(double(f - 1) + double(-channel[f - 1]) / double(channel[f] - channel[f - 1]));
    }
  }
  if (ups.size() < 2) return 0;
  return double(ups.size() - 1) * kSoundRate / (ups.back() - ups.front());
}

int LargestStep(const std::vector<int16_t>& channel, Span span) {
  int largest = 0;
  for (std::size_t f = span.first + 1; f < span.end; ++f) largest = std::max(largest, std::abs(channel[f] - channel[f - 1]));
  return largest;
}

TEST(PlotSound, ChannelsAndLengthFollowTheCurvesAndTheDuration) {
  const PlotCurves one = OneCurve("-25", "25", Identity);
  const PlotSound mono = HearPlot(one, 5);
  EXPECT_EQ(mono.channels, 1);
  EXPECT_EQ(mono.samples.size(), 5u * kSoundRate);
  const PlotSound stereo = HearPlot(support::TwoCurves("-25", "25", Identity, Identity), 2);
  EXPECT_EQ(stereo.channels, 2);
  EXPECT_EQ(stereo.samples.size(), 2u * 2 * kSoundRate);
  // It fades in and out: no click at either end.
  EXPECT_EQ(mono.samples.front(), 0);
  EXPECT_LT(std::abs(mono.samples.back()), 50);
}

// y = w from -25 to 25 over its own range: from 200 Hz to 1600 Hz, three octaves, the middle
// (the origin) at their geometric mean.
TEST(PlotSound, EachSampleSoundsAtThePitchOfItsOrdinate) {
  const PlotSound sound = HearPlot(OneCurve("-25", "25", Identity), 20);
  const std::vector<int16_t> channel = Channel(sound, 0);
  const struct {
    int k;
    double hz;
  } cases[] = {{1, 200 * std::pow(8.0, 1 / 200.0)}, {50, 200 * std::pow(8.0, 0.25)}, {150, 200 * std::pow(8.0, 0.75)},
               {199, 1600 / std::pow(8.0, 1 / 200.0)}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Pitch(channel, SampleFrames(channel.size(), 201, c.k)), c.hz, c.hz * 0.02) << c.k;
  }
}

// From 200 Hz to 1600 Hz and back at every sample: the wave goes on where it was, so that no
// step between frames is larger than the highest pitch's.
TEST(PlotSound, APitchChangeKeepsThePhase) {
  PlotCurves curves = OneCurve("1", "2", Identity);
  for (int k = 0; k < curves.count; ++k) curves.ys1[std::size_t(k)] = Num(k % 2 == 0 ? "1" : "10");
  const PlotSound sound = HearPlot(curves, 5);
  const double highest = 0.5 * 32767 * 2 * std::numbers::pi * kHighestPitchHz / kSoundRate;
  EXPECT_LE(LargestStep(sound.samples, {0, sound.samples.size()}), int(highest) + 2);
}

// A high tick, steeper than any tone, starts the sample where the curve crosses the w axis.
TEST(PlotSound, AShortTickWhereTheCurveCrossesTheAxis) {
  const PlotSound crossing = HearPlot(OneCurve("-25", "25", Identity), 5);  // sample 100 is 0
  const std::size_t frames = crossing.samples.size();
  const Span tick = SampleFrames(frames, 201, 100);
  const double toneStep = 0.5 * 32767 * 2 * std::numbers::pi * 600 / kSoundRate;
  EXPECT_GT(LargestStep(crossing.samples, {tick.first, tick.first + kSoundRate * kTickMs / 1000}), 2 * toneStep);
  EXPECT_LT(LargestStep(crossing.samples, SampleFrames(frames, 201, 99)), toneStep);
  EXPECT_LT(LargestStep(crossing.samples, {tick.first + kSoundRate * kTickMs / 1000, tick.end}), toneStep);
  // A curve that stays above the axis has none.
  const PlotSound above = HearPlot(OneCurve("1", "25", Identity), 5);
  EXPECT_LE(LargestStep(above.samples, {0, frames}), int(0.5 * 32767 * 2 * std::numbers::pi * 1600 / kSoundRate) + 2);
}

// Two curves: curve 1 on the left, curve 2 on the right, on one scale.
TEST(PlotSound, TwoCurvesAreLeftAndRight) {
  const PlotSound sound = HearPlot(support::TwoCurves("-25", "25", Identity, [](Real x) { return -x; }), 20);
  const std::vector<int16_t> left = Channel(sound, 0), right = Channel(sound, 1);
  const Span early = SampleFrames(left.size(), 201, 20);
  EXPECT_NEAR(Pitch(left, early), 200 * std::pow(8.0, 0.1), 5);
  EXPECT_NEAR(Pitch(right, early), 200 * std::pow(8.0, 0.9), 20);
}

}  // namespace
}  // namespace traccia
