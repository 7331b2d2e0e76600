// SPDX-License-Identifier: GPL-2.0-or-later
// The peer of traccia's sampling figures, built by bench/compare against Debian's muparser:
// the same curves sampled at the same 201 abscissae, once with the text rebuilt and parsed
// again at every sample (as traccia works) and once parsed a single time with w bound as a
// variable.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstdio>
#include <string>

#include "bench_expressions.h"

namespace {

double Abscissa(int i) {
  const double step = (bench::kBenchRight - bench::kBenchLeft) / (bench::kBenchSamples - 1);
  return bench::kBenchLeft + i * step;
}

// Every w replaced by the abscissa written with four significant digits, in parentheses so that
// muparser reads a negative one as traccia does.
std::string Substituted(const std::string& expression, double w) {
  char number[32];
  std::snprintf(number, sizeof number, "(%.3E)", w);
  std::string text;
  for (char c : expression) {
    if (c == 'w') {
      text += number;
    } else {
      text += c;
    }
  }
  return text;
}

void Reparsed(benchmark::State& state, const bench::BenchExpression& expression) {
  mu::Parser parser;
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < bench::kBenchSamples; ++i) {
      parser.SetExpr(Substituted(expression.muparser, Abscissa(i)));
      sum += parser.Eval();
    }
  }
  benchmark::DoNotOptimize(sum);
}

void ParsedOnce(benchmark::State& state, const bench::BenchExpression& expression) {
  mu::Parser parser;
  double w = 0, sum = 0;
  parser.DefineVar("w", &w);
  parser.SetExpr(expression.muparser);
  for (auto _ : state) {
    for (int i = 0; i < bench::kBenchSamples; ++i) {
      w = Abscissa(i);
      sum += parser.Eval();
    }
  }
  benchmark::DoNotOptimize(sum);
}

}  // namespace

BENCHMARK_CAPTURE(Reparsed, Sine, bench::kBenchExpressions[0]);
BENCHMARK_CAPTURE(Reparsed, SinePowerSum, bench::kBenchExpressions[1]);
BENCHMARK_CAPTURE(Reparsed, Long, bench::kBenchExpressions[2]);
BENCHMARK_CAPTURE(ParsedOnce, Sine, bench::kBenchExpressions[0]);
BENCHMARK_CAPTURE(ParsedOnce, SinePowerSum, bench::kBenchExpressions[1]);
BENCHMARK_CAPTURE(ParsedOnce, Long, bench::kBenchExpressions[2]);
