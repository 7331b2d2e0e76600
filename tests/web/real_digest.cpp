// SPDX-License-Identifier: GPL-2.0-or-later
// Prints what the number type computes, so that a native build and the wasm build can be
// compared: digests of the arithmetic, comparisons and text forms, which are exact integer
// code and must agree bit for bit, then one line per value of the functions rounded from
// long double (80 bits natively, 128 in wasm), which may differ in the last bit.
#include <cstdint>
#include <cstdio>
#include <string>

#include "evaluator/sampler.h"
#include "real/real.h"
#include "real/real_text.h"
#include <random>

namespace traccia {
namespace {

struct Digest {
  uint64_t hash = 14695981039346656037u;
  uint64_t count = 0;
  void Add(uint64_t word) {
    for (int i = 0; i < 8; ++i) hash = (hash ^ ((word >> (8 * i)) & 0xFF)) * 1099511628211u;
    ++count;
  }
  void Add(Real x) { Add(x.Significand() ^ (uint64_t(x.Exponent() + 1000) << 41) ^ (uint64_t(x.IsNegative()) << 63)); }
  void Add(const std::string& text) {
    for (unsigned char c : text) Add(uint64_t{c});
  }
  void Print(const char* name) const { std::printf("exact %s %016llx %llu\n", name, (unsigned long long)hash, (unsigned long long)count); }
};

// Reals at random, the same in every build: std::mt19937_64's numbers are fixed by the
// standard, while the distributions differ between libstdc++ and libc++.
class PortableReals {
 public:
  explicit PortableReals(uint64_t seed) : rng_(seed) {}
  int Uniform(int lo, int hi) { return lo + static_cast<int>(rng_() % uint64_t(hi - lo + 1)); }
  Real Next(int exponent) {
    uint64_t significand = (uint64_t{1} << 39) | (rng_() & ((uint64_t{1} << 39) - 1));
    if (Uniform(0, 3) == 0) significand &= ~((uint64_t{1} << Uniform(0, 39)) - 1);  // ties and exact sums
    return Real::FromParts(Uniform(0, 1) == 1, significand, exponent < -167 ? -167 : exponent > 87 ? 87 : exponent);
  }
  Real Any() { return Next(Uniform(-167, 87)); }

 private:
  std::mt19937_64 rng_;
};

void PrintValue(const char* name, int index, Real x) {
  std::printf("value %s %d %c%llu %d\n", name, index, x.IsNegative() ? '-' : '+', (unsigned long long)x.Significand(), x.Exponent());
}

}  // namespace
}  // namespace traccia

int main() {
  using namespace traccia;
  PortableReals random(31);
  Digest arithmetic, text, parse;
  for (int i = 0; i < 200000; ++i) {
    const Real a = random.Any();
    const Real b = i % 2 == 0 ? random.Any() : random.Next(a.Exponent() + random.Uniform(-45, 45));
    ClearRealFaults();
    for (Real r : {a + b, a - b, a * b, a / b, Sqrt(Abs(a)), Trunc(a)}) arithmetic.Add(r);
    arithmetic.Add(uint64_t(RealFaults()) << 8 | uint64_t((a <=> b) < 0) << 1 | uint64_t(a == b));
    for (int width : {9, 10, 17}) text.Add(FormatScientific(a, width));
    const ParsedReal back = ParseReal(FormatScientific(a, 17));
    parse.Add(back.value);
    parse.Add(uint64_t(back.position));
  }
  for (const char* typed : {"1e38", "1e-38", "25e-38", "0.1", "3.14159265358979", "5808471904639233193", "1.5 ", "1e39"}) {
    parse.Add(ParseReal(typed).value);
    parse.Add(uint64_t(ParseReal(typed).position));
  }
  arithmetic.Print("arithmetic");
  text.Print("text");
  parse.Print("parse");

  for (int i = 0; i < 5000; ++i) {
    const Real x = random.Next(random.Uniform(-80, -30));  // about 2^-41 to 2^10
    const Real y = i % 2 == 0 ? x : -x;
    PrintValue("sin", i, Sin(y));
    PrintValue("cos", i, Cos(y));
    PrintValue("arctan", i, ArcTan(y));
    PrintValue("ln", i, Ln(x));
    PrintValue("exp", i, Exp(y));
  }
  // The samples of a few plots, as the dialogue computes them.
  const char* expressions[] = {"sin(w)", "w^3-2*w", "exp(w)/(1+w*w)", "ln(abs(w)+1)", "arctan(w)*cubicrt(w)"};
  for (const char* expression : expressions) {
    Samples samples;
    if (ComputeSamples(expression, "", false, Real::FromInt(-3), Real::FromInt(3), samples).expression != 0) return 1;
    for (int k = 0; k < kSampleCount; ++k) PrintValue(expression, k, samples.YSamples1[k]);
  }
  return 0;
}
