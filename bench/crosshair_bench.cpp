// SPDX-License-Identifier: GPL-2.0-or-later
// One crosshair step as the cursor loop takes it on an arrow key: the old cross erased, the new
// one drawn, the readout written again, on a drawn plot of one or two curves; and the same step
// as the text display tells it.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/devices.h"
#include "evaluator/sampler.h"
#include "plotter/cursor.h"
#include "plotter/plot.h"
#include "plotter/plot_drawing.h"
#include "plotter/plot_state.h"
#include "presenters/headless/silent_presenter.h"
#include "presenters/text/text_lines.h"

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

// Steps the crosshair back and forth over the middle half of the curve, once an iteration,
// calling shown(display) after each step for what the display is then made into.
template <typename Shown>
void CrosshairSteps(benchmark::State& state, bool twoCurves, Shown shown) {
  SilentPresenter presenter;
  Devices devices(presenter);
  const PlotCurves curves = SampledCurves(twoCurves);
  PlotState plot = ComputePlotGeometry(curves);
  DrawPlot(devices.graphics, curves, plot);
  Crosshair crosshair(devices.graphics, curves, plot);
  int k = MiddleSample(curves.count), step = 1;
  crosshair.DrawCursor(k);
  crosshair.ShowReadout(k);
  shown(devices.display);
  for (auto _ : state) {
    if (k + step < 50 || k + step > 150) step = -step;
    const int previous = k;
    k += step;
    crosshair.EraseCursor(previous);
    crosshair.DrawCursor(k);
    crosshair.ShowReadout(k);
    shown(devices.display);
  }
  crosshair.ReleaseBlock();
}

void CrosshairStep(benchmark::State& state, bool twoCurves) {
  CrosshairSteps(state, twoCurves, [](const Display& display) { benchmark::DoNotOptimize(display.pixels.data()); });
}

// The same step on --display=text: with the line the text display makes of it, which is all it
// writes. It must stay well under 1 ms.
void TextDisplayStep(benchmark::State& state) {
  TextLines lines;
  CrosshairSteps(state, false, [&](const Display& display) {
    const std::string written = lines.Show(display);
    benchmark::DoNotOptimize(written.data());
  });
}

}  // namespace

BENCHMARK_CAPTURE(CrosshairStep, OneCurve, false);
BENCHMARK_CAPTURE(CrosshairStep, TwoCurves, true);
BENCHMARK(TextDisplayStep);
