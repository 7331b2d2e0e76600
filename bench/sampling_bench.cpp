// SPDX-License-Identifier: GPL-2.0-or-later
// One curve sampled as the dialogue samples it: 201 abscissae, each written as text into a
// fresh copy of the expression, which is evaluated from the text.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_expressions.h"
#include "evaluator/sampler.h"

namespace {

using traccia::Real;

void SampleCurve(benchmark::State& state, const bench::BenchExpression& expression) {
  const Real left = Real::FromLongDouble(bench::kBenchLeft), right = Real::FromLongDouble(bench::kBenchRight);
  traccia::Samples samples;
  for (auto _ : state) {
    const traccia::SampleFailure failure = traccia::ComputeSamples(expression.traccia, "", false, left, right, samples);
    if (failure.expression != 0) state.SkipWithError("the expression failed");
    benchmark::DoNotOptimize(samples.YSamples1.data());
  }
  state.SetLabel(std::to_string(std::string(expression.traccia).size()) + " characters");
}

}  // namespace

BENCHMARK_CAPTURE(SampleCurve, Sine, bench::kBenchExpressions[0]);
BENCHMARK_CAPTURE(SampleCurve, SinePowerSum, bench::kBenchExpressions[1]);
BENCHMARK_CAPTURE(SampleCurve, Long, bench::kBenchExpressions[2]);
