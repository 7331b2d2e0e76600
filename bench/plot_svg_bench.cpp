// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG of a plot: the document made from the plotter's model, and the whole of `traccia plot
// -o FILE.svg` after the drawing, the document written to a file as the command writes it
// (a temporary in the folder, renamed over the name).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/plot_picture.h"
#include "exports/plot_svg.h"
#include "sine_plot.h"

namespace {

using namespace traccia;

PlotPicture SinePlot() { return DrawPlotPicture(SineRequest(), 100); }

void SvgDocument(benchmark::State& state) {
  const PlotPicture picture = SinePlot();
  for (auto _ : state) benchmark::DoNotOptimize(PlotSvg(picture.model));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PlotSvg(picture.model).size()));
}

void SvgFileWritten(benchmark::State& state) {
  const PlotPicture picture = SinePlot();
  const std::string path = (std::filesystem::temp_directory_path() / "traccia-bench-plot.svg").string();
  std::string error;
  for (auto _ : state)
    if (!WritePlotSvg(path, picture.model, {}, &error)) state.SkipWithError(error.c_str());
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(SvgDocument);
BENCHMARK(SvgFileWritten)->UseRealTime();
