// SPDX-License-Identifier: GPL-2.0-or-later
// The exports of `traccia plot` beside the plain PNG (plot_png_bench.cpp), from one drawn plot:
// the PDF made from the model and written as the command writes it, against the PNG the same
// command writes (its chunks too), which it must stay within 3 times of; and the PNG on paper
// and three times larger, for a handout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/plot_picture.h"
#include "exports/plot_pdf.h"
#include "exports/plot_png.h"
#include "sine_plot.h"

namespace {

using namespace traccia;

std::string BenchPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void PdfDocument(benchmark::State& state) {
  const PlotPicture picture = DrawPlotPicture(SineRequest(), 100);
  std::string pdf;
  for (auto _ : state) benchmark::DoNotOptimize(pdf = PlotPdf(picture.model));
  state.counters["pdf_bytes"] = double(pdf.size());
}

// The PNG and the PDF as traccia plot writes them after drawing: the file in a temporary of its
// folder, renamed over the name.
void PlotFileWritten(benchmark::State& state, const char* name, const PlotExportOptions& options) {
  const PlotPicture picture = DrawPlotPicture(SineRequest(), 100);
  const std::string path = BenchPath(name);
  const bool pdf = std::string(name).ends_with(".pdf");
  std::string error;
  for (auto _ : state) {
    const bool written = pdf ? WritePlotPdf(path, picture.model, options, &error)
                             : WritePlotPng(path, IndexedImage(picture.image), picture.model, options, &error);
    if (!written) state.SkipWithError(error.c_str());
  }
  state.counters["file_bytes"] = double(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

void PngFileWritten(benchmark::State& state) { PlotFileWritten(state, "traccia-bench-plot.png", {}); }
void PdfFileWritten(benchmark::State& state) { PlotFileWritten(state, "traccia-bench-plot.pdf", {}); }
void PaperPdfFileWritten(benchmark::State& state) { PlotFileWritten(state, "traccia-bench-paper.pdf", {1, true}); }
void PaperPngAtScale3Written(benchmark::State& state) { PlotFileWritten(state, "traccia-bench-paper.png", {3, true}); }

}  // namespace

BENCHMARK(PdfDocument);
BENCHMARK(PngFileWritten)->UseRealTime();
BENCHMARK(PdfFileWritten)->UseRealTime();
BENCHMARK(PaperPdfFileWritten)->UseRealTime();
BENCHMARK(PaperPngAtScale3Written)->UseRealTime();
