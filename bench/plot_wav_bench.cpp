// SPDX-License-Identifier: GPL-2.0-or-later
// `traccia plot 'sin(w)*w' --from -10 --to 10 -o FILE.wav` against the PNG of the same plot,
// inside one process, warm, from the sampled curve to the file's bytes: the WAV may take at
// most three times what the PNG takes.
#include <benchmark/benchmark.h>

#include <string>

#include "app/plot_picture.h"
#include "dialogue/curves_to_plot.h"
#include "exports/plot_sound.h"
#include "exports/wav_file.h"
#include "png/png.h"
#include "sine_plot.h"

namespace {

using namespace traccia;

void PlotPngMade(benchmark::State& state) {
  const CurveRequest request = SineRequest();
  std::string png;
  for (auto _ : state) {
    if (!EncodeIndexedPng(DrawPlotPicture(request, 100).image, &png)) state.SkipWithError("not encoded");
  }
}

void PlotWavMade(benchmark::State& state) {
  const CurveRequest request = SineRequest();
  std::string wav;
  for (auto _ : state) {
    const PlotSound sound = HearPlot(CurvesToPlot(request), 5);
    wav = WavFile(sound.samples, sound.channels, kSoundRate);
    benchmark::DoNotOptimize(wav.data());
  }
  state.counters["wav_bytes"] = double(wav.size());
}

}  // namespace

BENCHMARK(PlotPngMade);
BENCHMARK(PlotWavMade);
