// SPDX-License-Identifier: GPL-2.0-or-later
// One crosshair step on --display=text: the step the cursor loop takes (the cross moved, the
// readout written again) and the line the text display makes of it, which is all it writes.
// It must stay well under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "evaluator/sampler.h"
#include "machine/devices.h"
#include "plotter/cursor.h"
#include "plotter/plot_drawing.h"
#include "plotter/plot_state.h"
#include "presenters/headless/silent_presenter.h"
#include "presenters/text/text_lines.h"

namespace {

using namespace traccia;

void TextDisplayStep(benchmark::State& state) {
  SilentPresenter presenter;
  Devices devices(presenter);
  Samples samples;
  ComputeSamples("sin(w)", "", false, Real::FromInt(-3), Real::FromInt(3), samples);
  const PlotCurves curves = {.xs = samples.XSamples, .ys1 = samples.YSamples1, .count = kSampleCount,
                             .title1 = "y = sin(w)", .xLabel = "w ", .yLabel = "y "};
  PlotState plot = ComputePlotGeometry(curves);
  DrawPlot(devices.graphics, curves, plot);
  Crosshair crosshair(devices.graphics, curves, plot);
  TextLines lines;
  int k = MiddleSample(curves.count), step = 1;
  crosshair.DrawCursor(k);
  crosshair.ShowReadout(k);
  std::string written = lines.Show(devices.display);
  for (auto _ : state) {
    if (k + step < 50 || k + step > 150) step = -step;
    const int previous = k;
    k += step;
    crosshair.EraseCursor(previous);
    crosshair.DrawCursor(k);
    crosshair.ShowReadout(k);
    written = lines.Show(devices.display);
    benchmark::DoNotOptimize(written.data());
  }
  crosshair.ReleaseBlock();
}

}  // namespace

BENCHMARK(TextDisplayStep);
