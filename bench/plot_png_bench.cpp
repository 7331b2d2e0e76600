// SPDX-License-Identifier: GPL-2.0-or-later
// The stages of `traccia plot 'sin(w)*w' --from -10 --to 10 -o FILE.png` inside one process,
// warm: the curve sampled, the picture drawn, and its PNG made. What a single run pays on top of
// these (the pages it is given fresh, the loader, the file) shows only in whole processes
// (bench/interleave).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "app/plot_picture.h"
#include "png/png.h"
#include "sine_plot.h"

namespace {

using namespace traccia;

void PlotSampled(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SineRequest());
}

void PlotDrawn(benchmark::State& state) {
  const CurveRequest request = SineRequest();
  for (auto _ : state) benchmark::DoNotOptimize(DrawPlotPicture(request, 100));
}

void PlotPngEncoded(benchmark::State& state) {
  const PlotPicture picture = DrawPlotPicture(SineRequest(), 100);
  std::string png;
  for (auto _ : state) {
    IndexedImage image = picture.image;  // the rows are packed in the image's own pixels
    if (!EncodeIndexedPng(std::move(image), &png)) state.SkipWithError("not encoded");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(picture.image.pixels.size()));
  state.counters["png_bytes"] = double(png.size());
}

}  // namespace

BENCHMARK(PlotSampled);
BENCHMARK(PlotDrawn);
BENCHMARK(PlotPngEncoded);
