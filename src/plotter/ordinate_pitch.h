// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "machine/text_console.h"
#include "plotter/plot_curves.h"
#include "plotter/plot_state.h"
#include "real/real.h"

namespace traccia {

// An ordinate heard rather than seen: its pitch rises with it over the plot's y range on a
// musical scale (equal steps of height are equal intervals), from kLowestPitchHz at the bottom
// of the plot to kHighestPitchHz, three octaves up, at its top.
constexpr double kLowestPitchHz = 200;
constexpr double kHighestPitchHz = 1600;
double OrdinatePitch(const PlotState& state, Real y);

// How long a crosshair step sounds each curve's ordinate under it.
constexpr int kStepToneMs = 80;

// The pitches of every sample, whole hertz, curve 1 and (two curves) curve 2: what a step of
// the crosshair sounds when the plot is heard (--sonify).
struct StepTones {
  std::vector<int> hz1, hz2;
};
StepTones StepTonesOf(const PlotCurves& curves, const PlotState& state);

// The tones of sample k, one after the other: curve 1, then curve 2.
void SoundStep(TextConsole& console, const StepTones& tones, int k);

}  // namespace traccia
