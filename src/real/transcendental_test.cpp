// SPDX-License-Identifier: GPL-2.0-or-later
// Sin, Cos, ArcTan, Ln and Exp try the double functions first: whatever they give must be what
// the long double functions, rounded once, have always given.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "real/real.h"

namespace traccia {
namespace {

struct Function {
  const char* name;
  Real (*real)(Real);
  long double (*reference)(long double);
};

const Function kFunctions[] = {
    {"Sin", Sin, [](long double x) { return sinl(x); }},
    {"Cos", Cos, [](long double x) { return cosl(x); }},
    {"ArcTan", ArcTan, [](long double x) { return atanl(x); }},
    {"Ln", Ln, [](long double x) { return logl(x); }},
    {"Exp", Exp, [](long double x) { return expl(x); }},
};

void ExpectSame(const Function& f, Real x) {
  if (f.real == Ln && (x.IsNegative() || x.IsZero())) return;  // a domain fault, tested elsewhere
  ClearRealFaults();
  const Real got = f.real(x);
  const unsigned gotFaults = RealFaults();
  ClearRealFaults();
  const Real want = Real::FromLongDouble(f.reference(x.ToLongDouble()));
  ASSERT_EQ(got, want) << f.name << "(" << static_cast<double>(x.ToLongDouble()) << ")";
  ASSERT_EQ(gotFaults, RealFaults()) << f.name << "(" << static_cast<double>(x.ToLongDouble()) << ")";
}

TEST(Transcendental, EqualsTheLongDoubleFunctionRoundedOnce) {
  std::mt19937_64 rng(41);
  for (const Function& f : kFunctions) {
    for (int i = 0; i < 300000; ++i) {
      const uint64_t s = (uint64_t{1} << 39) | (rng() & ((uint64_t{1} << 39) - 1));
      // Mostly arguments of a plot's size; one in four anywhere in the Real range.
      const int e = i % 4 == 3 ? int(rng() % 255) - 167 : int(rng() % 50) - 64;
      ExpectSame(f, Real::FromParts((rng() & 1) != 0, s, e));
    }
    // Abscissa texts as the sampler writes them: four digits and an exponent.
    for (int digits = -9999; digits <= 9999; ++digits)
      for (int scale : {-4, -3, -1, 1, 2}) ExpectSame(f, Real::FromInt(digits) * Real::FromLongDouble(std::pow(10.0L, scale)));
  }
}

// Where the results are exact, tiny, near the ends of the range or near where a function's
// value changes binade.
TEST(Transcendental, EqualsTheLongDoubleFunctionAtTheEdges) {
  const long double values[] = {0, 1, -1, 0.5L, 2, 3.14159265358979L, 6.28318530717959L, 1.5707963267949L,
                                1e-20L, 1e-38L, 3e-39L, 88.02L, 88.03L, 88.72L, 88.73L, -88.72L, -88.73L, 87.3L,
                                -87.3L, 1e10L, 1e30L, 1.7e38L, 0.9999999L, 1.0000001L, 2.718281828459045L};
  for (const Function& f : kFunctions)
    for (long double v : values)
      for (int step = -20; step <= 20; ++step) {
        const Real x = Real::FromLongDouble(v);
        if (x.IsZero()) {
          ExpectSame(f, x);
          continue;
        }
        const int64_t s = int64_t(x.Significand()) + step;
        ExpectSame(f, Real::FromParts(x.IsNegative(), uint64_t(s), x.Exponent()));
      }
  ExpectSame(kFunctions[4], Real::Largest());
  ExpectSame(kFunctions[4], -Real::Largest());
  ExpectSame(kFunctions[0], Real::Largest());
  ExpectSame(kFunctions[1], Real::Smallest());
}

}  // namespace
}  // namespace traccia
