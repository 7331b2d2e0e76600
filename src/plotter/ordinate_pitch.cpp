// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/ordinate_pitch.h"

#include <cmath>

namespace traccia {

// Turns ordinates into tones in two stages: StepTonesOf runs each sample through OrdinatePitch
// once and keeps whole hertz, and SoundStep later plays the stored values at one index, so a
// cursor step computes no pitch.
double OrdinatePitch(const PlotState& state, Real y) {
  // In long double, so that a range near the largest Real still has a width.
  const long double low = state.YLow.ToLongDouble();
  const long double high = state.YHigh.ToLongDouble();
  long double height = (y.ToLongDouble() - low) / (high - low);
  // The negated test also catches NaN, which 0/0 gives for a range of no height. In a range of -4
  // to 12, y = 4 gives 0.5.
  if (!(height >= 0)) height = 0;
  if (height > 1) height = 1;
  return kLowestPitchHz * std::pow(kHighestPitchHz / kLowestPitchHz, static_cast<double>(height));
}

StepTones StepTonesOf(const PlotCurves& curves, const PlotState& state) {
  StepTones tones;
  auto pitches = [&](const std::vector<Real>& ys, std::vector<int>& hz) {
    hz.resize(std::size_t(curves.count));
    for (int k = 0; k < curves.count; ++k) hz[std::size_t(k)] = int(std::lround(OrdinatePitch(state, ys[k])));
  };
  pitches(curves.ys1, tones.hz1);
  if (curves.twoCurves) pitches(curves.ys2, tones.hz2);
  return tones;
}

void SoundStep(TextConsole& console, const StepTones& tones, int k) {
  for (const std::vector<int>* hz : {&tones.hz1, &tones.hz2}) {
    if (hz->empty()) continue;
    console.StartTone((*hz)[std::size_t(k)]);
    console.Pause(kStepToneMs);
    console.StopTone();
  }
}

}  // namespace traccia
