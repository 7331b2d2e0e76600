// SPDX-License-Identifier: GPL-2.0-or-later
// One crosshair step as the cursor loop takes it on an arrow key: the old cross erased, the new
// one drawn, the readout written again, on a drawn plot of one or two curves.
#include <benchmark/benchmark.h>

#include "machine/devices.h"
#include "evaluator/sampler.h"
#include "plotter/cursor.h"
#include "plotter/plot.h"
#include "plotter/plot_drawing.h"
#include "plotter/plot_state.h"
#include "presenters/headless/silent_presenter.h"

namespace {

using namespace traccia;

PlotCurves SampledCurves(bool twoCurves) {
  Samples samples;
  ComputeSamples("sin(w)", "cos(w)*w", twoCurves, Real::FromInt(-3), Real::FromInt(3), samples);
  if (twoCurves) {
    return {.xs = samples.XSamples, .ys1 = samples.YSamples1, .ys2 = samples.YSamples2, .count = kSampleCount,
            .twoCurves = true, .title1 = "sin(w)", .title2 = "cos(w)*w", .xLabel = "w ", .yLabel = "y "};
  }
  return {.xs = samples.XSamples, .ys1 = samples.YSamples1, .count = kSampleCount, .title1 = "y = sin(w)",
          .xLabel = "w ", .yLabel = "y "};
}

void CrosshairStep(benchmark::State& state, bool twoCurves) {
  SilentPresenter presenter;
  Devices devices(presenter);
  const PlotCurves curves = SampledCurves(twoCurves);
  PlotState plot = ComputePlotGeometry(curves);
  DrawPlot(devices.graphics, curves, plot);
  Crosshair crosshair(devices.graphics, curves, plot);
  int k = MiddleSample(curves.count), step = 1;
  crosshair.DrawCursor(k);
  crosshair.ShowReadout(k);
  for (auto _ : state) {
    // Back and forth over the middle half of the curve.
    if (k + step < 50 || k + step > 150) step = -step;
    const int previous = k;
    k += step;
    crosshair.EraseCursor(previous);
    crosshair.DrawCursor(k);
    crosshair.ShowReadout(k);
    benchmark::DoNotOptimize(devices.display.pixels.data());
  }
  crosshair.ReleaseBlock();
}

}  // namespace

BENCHMARK_CAPTURE(CrosshairStep, OneCurve, false);
BENCHMARK_CAPTURE(CrosshairStep, TwoCurves, true);
