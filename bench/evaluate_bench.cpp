// SPDX-License-Identifier: GPL-2.0-or-later
// The evaluator on the texts the sampler hands it: one call per sample and curve.
#include <benchmark/benchmark.h>

#include <string>

#include "evaluator/evaluate.h"

namespace {

// The expression with every w replaced by the text of the abscissa, as the sampler does.
std::string Substituted(const std::string& expression, const std::string& abscissa) {
  std::string text;
  for (char c : expression) {
    if (c == 'w') {
      text += abscissa;
    } else {
      text += c;
    }
  }
  return text;
}

void Evaluate(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(traccia::EvaluateExpression(text));
  state.SetLabel(std::to_string(text.size()) + " characters");
}

void BM_EvaluateSine(benchmark::State& state) { Evaluate(state, "SIN( 1.500E+00)"); }
void BM_EvaluateSinePowerSum(benchmark::State& state) { Evaluate(state, "SIN( 1.500E+00)*( 1.500E+00)^2+1"); }
void BM_EvaluateLongSubstituted(benchmark::State& state) {
  Evaluate(state, Substituted("w^3-2*w^2+SIN(w)/(1+w*w)+EXP(-w)*COS(2*w)+LN(ABS(w)+1)", " 1.500E+00"));
}
void BM_EvaluateLongSubstitutedNegative(benchmark::State& state) {
  Evaluate(state, Substituted("w^3-2*w^2+SIN(w)/(1+w*w)+EXP(-w)*COS(2*w)+LN(ABS(w)+1)", "-1.500E+00"));
}

BENCHMARK(BM_EvaluateSine);
BENCHMARK(BM_EvaluateSinePowerSum);
BENCHMARK(BM_EvaluateLongSubstituted);
BENCHMARK(BM_EvaluateLongSubstitutedNegative);

}  // namespace
