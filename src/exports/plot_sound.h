// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plotter/plot_curves.h"

namespace traccia {

constexpr int kSoundRate = 22050;  // frames a second: well above the highest pitch's harmonics
constexpr int kTickMs = 6;         // the tick where a curve crosses the w axis

// The plot heard: its samples from the left end to the right, each an equal share of seconds,
// at the pitch of its ordinate over the plot's y range (plotter/ordinate_pitch.h). The phase
// runs on from one sample to the next, so that a change of pitch does not click; the sound
// fades in and out over a few milliseconds, and a short high tick marks the sample where a
// curve crosses the w axis. One channel for one curve; for two, curve 1 on the left and curve 2
// on the right, interleaved.
struct PlotSound {
  int channels = 1;
  std::vector<int16_t> samples;
};
PlotSound HearPlot(const PlotCurves& curves, int seconds);

// The sound as a 16-bit PCM WAV written to path as OutputFile writes (files/output_file.h).
// False, with the reason, when it cannot be.
bool WritePlotWav(const std::string& path, const PlotCurves& curves, int seconds, std::string* error);

}  // namespace traccia
