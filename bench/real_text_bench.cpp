// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include "real/real_text.h"

namespace traccia {
namespace {

// Times Real to decimal text and back, one conversion per iteration, with a repeating fraction to
// set against a short exact one.
void BM_FormatScientific(benchmark::State& state) {
  // The quotient is -17636.571428..., whose digits repeat without end, so ten digits cannot hold
  // it exactly.
  Real x = Real::FromInt(-123456) / Real::FromInt(7);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatScientific(x, 10));
    // Passing x as a modifiable lvalue makes the compiler assume it changed, so the conversion
    // cannot be hoisted out of the loop; a const x would lose that.
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_FormatScientific);

// A value whose decimal expansion is short and exact.
void BM_FormatScientificExactValue(benchmark::State& state) {
  Real x = Real::FromInt(15) / Real::FromInt(10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatScientific(x, 10));
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_FormatScientificExactValue);

void BM_ParseReal(benchmark::State& state) {
  // The leading blank sits where a negative number has its minus sign.
  std::string_view text = " 1.500E+00";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseReal(text));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ParseReal);

}  // namespace
}  // namespace traccia
