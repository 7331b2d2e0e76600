// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "exports/wav_file.h"
#include "files/output_file.h"
#include "plotter/ordinate_pitch.h"
#include "plotter/plot_state.h"

namespace traccia {

namespace {

constexpr double kToneLevel = 0.5;  // of full scale: the tick adds to it without clipping
constexpr double kTickLevel = 0.35;
constexpr double kTickHz = 3200;
constexpr int kFadeMs = 10;

int Sign(Real y) { return y.IsZero() ? 0 : (y < Real() ? -1 : 1); }

// Whether the curve reaches or passes the w axis between samples k - 1 and k.
bool CrossesAxis(const std::vector<Real>& ys, int k) {
  const int before = Sign(ys[std::size_t(k - 1)]);
  const int now = Sign(ys[std::size_t(k)]);
  return before * now < 0 || (now == 0 && before != 0);
}

int16_t Level(double value) { return static_cast<int16_t>(std::lround(value * 32767)); }

// One curve into every channels-th sample from channel on. The wave turns as a phasor, one
// complex product a frame (a sine a frame took most of the time), set right again at each
// sample so that rounding cannot grow over the seconds; the ticks and the fades are laid on
// after, over the few frames they touch.
void HearCurve(const std::vector<Real>& ys, const PlotState& state, int count, int channel, PlotSound& sound) {
  const auto frames = sound.samples.size() / std::size_t(sound.channels);
  const auto stride = std::size_t(sound.channels);
  int16_t* out = sound.samples.data() + channel;
  auto firstFrame = [&](int k) { return (std::size_t(k) * frames + std::size_t(count) - 1) / std::size_t(count); };
  double phase = 0;
  for (int k = 0; k < count; ++k) {
    const std::size_t first = firstFrame(k), end = firstFrame(k + 1);
    const double step = 2 * std::numbers::pi * OrdinatePitch(state, ys[std::size_t(k)]) / kSoundRate;
    const double turnRe = std::cos(step), turnIm = std::sin(step);
    double re = kToneLevel * 32767 * std::cos(phase), im = kToneLevel * 32767 * std::sin(phase);
    for (std::size_t f = first; f < end; ++f) {
      // Truncated, not rounded: a bias of half a step is far below hearing, and rounding a frame
      // cost as much as the rest.
      out[f * stride] = static_cast<int16_t>(im);
      const double nextRe = re * turnRe - im * turnIm;
      im = re * turnIm + im * turnRe;
      re = nextRe;
    }
    phase = std::fmod(phase + step * double(end - first), 2 * std::numbers::pi);
  }
  const std::size_t tickFrames = std::size_t(kSoundRate * kTickMs / 1000);
  for (int k = 1; k < count; ++k) {
    if (!CrossesAxis(ys, k)) continue;
    const std::size_t first = firstFrame(k);
    for (std::size_t f = 0; f < tickFrames && first + f < frames; ++f) {
      const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(f) / double(tickFrames));
      const double tick = kTickLevel * window * std::sin(2 * std::numbers::pi * kTickHz * double(f) / kSoundRate);
      out[(first + f) * stride] = Level(std::clamp(out[(first + f) * stride] / 32767.0 + tick, -1.0, 1.0));
    }
  }
  const std::size_t fade = std::min(frames / 2, std::size_t(kSoundRate * kFadeMs / 1000));
  for (std::size_t f = 0; f < fade; ++f) {
    const double gain = double(f) / double(fade);
    out[f * stride] = Level(out[f * stride] / 32767.0 * gain);
    out[(frames - 1 - f) * stride] = Level(out[(frames - 1 - f) * stride] / 32767.0 * gain);
  }
}

}  // namespace

PlotSound HearPlot(const PlotCurves& curves, int seconds) {
  PlotState state;
  ComputePlotRanges(curves, state);
  PlotSound sound;
  sound.channels = curves.twoCurves ? 2 : 1;
  sound.samples.resize(std::size_t(seconds) * kSoundRate * std::size_t(sound.channels));
  HearCurve(curves.ys1, state, curves.count, 0, sound);
  if (curves.twoCurves) HearCurve(curves.ys2, state, curves.count, 1, sound);
  return sound;
}

bool WritePlotWav(const std::string& path, const PlotCurves& curves, int seconds, std::string* error) {
  const PlotSound sound = HearPlot(curves, seconds);
  return WriteOutputFile(path, WavFile(sound.samples, sound.channels, kSoundRate), error);
}

}  // namespace traccia
