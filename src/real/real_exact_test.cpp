// SPDX-License-Identifier: GPL-2.0-or-later
// Real arithmetic and conversions checked against GMP's exact rationals. GMP has no wasm
// build, so these run only natively.
#include "real/real.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <tuple>
#include <utility>

#include "support/random_reals.h"
#include "support/real_testing.h"

namespace traccia {
namespace {

// What an operation must give, computed from the exact rational without the code under test.
struct Expected {
  bool negative = false;
  uint64_t significand = 0;
  int exponent = 0;
  bool overflow = false;
};

Expected ReferenceRound(const mpq_class& exact) {
  Expected r;
  if (exact == 0) return r;
  const mpq_class a = abs(exact);
  const mpz_class top(static_cast<unsigned long>(kTop));
  const mpz_class limit(static_cast<unsigned long>(kLimit));
  long e = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2)) - 40;
  while (Scaled(a, e) >= limit) ++e;
  while (Scaled(a, e) < top) --e;
  const mpq_class s = Scaled(a, e);
  mpz_class n = s.get_num() / s.get_den();
  if (s - n >= mpq_class(1, 2)) n += 1;  // a tie goes away from zero
  if (n == limit) {
    n = top;
    ++e;
  }
  if (e < kLowE) return r;  // below 2^-128: +0
  r.negative = exact < 0;
  if (e > kHighE) {
    r.overflow = true;
    r.significand = kLimit - 1;
    r.exponent = kHighE;
    return r;
  }
  r.significand = n.get_ui();
  r.exponent = static_cast<int>(e);
  return r;
}

mpq_class ExactLongDouble(long double v) {
  int e = 0;
  const long double f = std::frexp(std::fabs(v), &e);
  const auto m = static_cast<uint64_t>(std::ldexp(f, 64));
  mpq_class q = Scaled(mpq_class(mpz_class(static_cast<unsigned long>(m))), 64 - e);
  return v < 0 ? mpq_class(-q) : q;
}

// Checks one result and its fault status against the reference.
::testing::AssertionResult Matches(Real got, unsigned faults, const mpq_class& exact) {
  const Expected want = ReferenceRound(exact);
  const unsigned wantFaults = want.overflow ? unsigned{kRealOverflow} : 0u;
  if (got.IsNegative() == want.negative && got.Significand() == want.significand &&
      got.Exponent() == want.exponent && faults == wantFaults) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "exact " << exact.get_d() << ": got " << (got.IsNegative() ? "-" : "+") << got.Significand()
         << "*2^" << got.Exponent() << " faults " << faults << ", want " << (want.negative ? "-" : "+")
         << want.significand << "*2^" << want.exponent << " faults " << wantFaults;
}

using Operation = std::function<Real(Real, Real)>;
using Reference = std::function<mpq_class(const mpq_class&, const mpq_class&)>;
// A pair whose result has about the integer-significand exponent given.
using Placement = std::function<std::pair<Real, Real>(RandomReals&, int)>;

std::pair<Real, Real> SumNear(RandomReals& random, int exponent) {
  return {random.Next(exponent + random.Uniform(-1, 1)), random.Next(exponent + random.Uniform(-1, 1))};
}
// a * b is about 2^(ea + eb + 79), that is exponent ea + eb + 39.
std::pair<Real, Real> ProductNear(RandomReals& random, int exponent) {
  const Real a = random.Next(random.Uniform(std::max(kLowE, exponent - 39 - kHighE), std::min(kHighE, exponent - 39 - kLowE)));
  return {a, random.Next(exponent - 39 - a.Exponent() + random.Uniform(-1, 1))};
}
// a / b is about 2^(ea - eb), that is exponent ea - eb - 39.
std::pair<Real, Real> QuotientNear(RandomReals& random, int exponent) {
  const Real a = random.Next(random.Uniform(std::max(kLowE, kLowE + exponent + 39), std::min(kHighE, kHighE + exponent + 39)));
  return {a, random.Next(a.Exponent() - exponent - 39 + random.Uniform(-1, 1))};
}

// Random pairs: b's exponent anywhere, or near a's (cancellation, carries), or both placed so
// that the result lands near 2^-128 or near the largest magnitude.
void CheckRandomPairs(const Operation& op, const Reference& ref, const Placement& near, uint64_t seed) {
  RandomReals random(seed);
  for (int i = 0; i < 200000; ++i) {
    Real a = random.Any();
    Real b;
    switch (i % 4) {
      case 0: b = random.Any(); break;
      case 1: b = random.Next(a.Exponent() + random.Uniform(-45, 45)); break;
      case 2: std::tie(a, b) = near(random, kLowE); break;
      default: std::tie(a, b) = near(random, kHighE); break;
    }
    ClearRealFaults();
    const Real got = op(a, b);
    ASSERT_TRUE(Matches(got, RealFaults(), ref(Exact(a), Exact(b)))) << "pair " << i;
  }
  ClearRealFaults();
}

TEST(RealArithmetic, RandomSumsMatchExactRationals) {
  CheckRandomPairs([](Real a, Real b) { return a + b; }, [](auto& a, auto& b) { return mpq_class(a + b); }, SumNear, 1);
}
TEST(RealArithmetic, RandomDifferencesMatchExactRationals) {
  CheckRandomPairs([](Real a, Real b) { return a - b; }, [](auto& a, auto& b) { return mpq_class(a - b); }, SumNear, 2);
}
TEST(RealArithmetic, RandomProductsMatchExactRationals) {
  CheckRandomPairs([](Real a, Real b) { return a * b; }, [](auto& a, auto& b) { return mpq_class(a * b); }, ProductNear, 3);
}
TEST(RealArithmetic, RandomQuotientsMatchExactRationals) {
  CheckRandomPairs([](Real a, Real b) { return a / b; }, [](auto& a, auto& b) { return mpq_class(a / b); }, QuotientNear, 4);
}

TEST(RealArithmetic, NastyCases) {
  const Real half = Make(false, 1, -1);
  const Real big = Make(false, kTop, 0);      // 2^39
  const Real odd = Make(false, kTop + 1, 0);  // 2^39 + 1
  const Real nearTwo = Make(false, kLimit - 1, -39);
  const Real justUnderOne = Make(false, kLimit - 1, -40);
  const Real p = Real::FromInt((1 << 20) + 1);  // p * p = 2^40 + 2^21 + 1: a tie
  const Real s = Real::Smallest();
  const Real l = Real::Largest();
  struct Case {
    const char* name;
    std::function<Real()> op;
    mpq_class exact;
  };
  const Case cases[] = {
      {"tie away from the even neighbour", [&] { return big + half; }, Exact(big) + Exact(half)},
      {"negative tie", [&] { return -big - half; }, -Exact(big) - Exact(half)},
      {"tie reached by subtraction", [&] { return odd - half; }, Exact(odd) - Exact(half)},
      {"tie in a product", [&] { return p * p; }, Exact(p) * Exact(p)},
      {"negative tie in a product", [&] { return -p * p; }, -Exact(p) * Exact(p)},
      {"carry into a new binade", [&] { return Make(false, kLimit - 1, 0) + half; }, mpq_class(kLimit - 1) + mpq_class(1, 2)},
      {"product near the binade top", [&] { return nearTwo * nearTwo; }, Exact(nearTwo) * Exact(nearTwo)},
      {"quotient near 2", [&] { return nearTwo / justUnderOne; }, Exact(nearTwo) / Exact(justUnderOne)},
      {"smallest itself", [&] { return s * Real::FromInt(1); }, Exact(s)},
      {"just under the smallest", [&] { return s * justUnderOne; }, Exact(s) * Exact(justUnderOne)},
      {"half the smallest", [&] { return s / Real::FromInt(2); }, Exact(s) / 2},
      {"negative half the smallest", [&] { return -s / Real::FromInt(2); }, -Exact(s) / 2},
      {"largest plus a quarter unit", [&] { return l + Make(false, 1, kHighE - 2); }, Exact(l) + Exact(Make(false, 1, kHighE - 2))},
      {"largest plus a half unit overflows", [&] { return l + Make(false, 1, kHighE - 1); }, Exact(l) + Exact(Make(false, 1, kHighE - 1))},
      {"largest doubled", [&] { return l * Real::FromInt(2); }, Exact(l) * 2},
      {"negative overflow", [&] { return -l - l; }, -Exact(l) * 2},
      {"quotient overflow", [&] { return l / half; }, Exact(l) * 2},
  };
  for (const Case& c : cases) {
    ClearRealFaults();
    const Real got = c.op();
    EXPECT_TRUE(Matches(got, RealFaults(), c.exact)) << c.name;
  }
  // (2^40 - 2b) * (2^39 + b) = 2^79 - 2b^2: above the midpoint below 2^79 while 2b^2 <= 2^38.
  // Scaled so that 2^79 becomes 2^-128 (rounds up to the smallest, or falls below it to 0) and
  // 2^127 (overflows, or rounds down to the largest).
  for (uint64_t b : {uint64_t{1}, uint64_t{370727}, uint64_t{370728}, uint64_t{1} << 19}) {
    for (int exponentSum : {-128 - 79, 127 - 79}) {
      for (bool negative : {false, true}) {
        const Real x = Make(negative, kLimit - 2 * b, exponentSum / 2);
        const Real y = Make(false, kTop + b, exponentSum - exponentSum / 2);
        ClearRealFaults();
        const Real got = x * y;
        EXPECT_TRUE(Matches(got, RealFaults(), Exact(x) * Exact(y))) << b << " " << exponentSum;
      }
    }
  }
  ClearRealFaults();
}

TEST(RealConversion, WiderWholeNumbersRoundOnce) {
  // Beyond 32 bits a whole number is rounded once, a tie away from zero.
  for (int64_t v : std::initializer_list<int64_t>{(1LL << 40) + 1, -((1LL << 41) + 1), (1LL << 41) + 3, INT64_MIN, INT64_MAX}) {
    EXPECT_TRUE(Matches(Real::FromInt(v), 0, mpq_class(mpz_class(std::to_string(v)))));
  }
}

TEST(RealConversion, FromLongDoubleRoundsOnce) {
  std::mt19937_64 rng(13);
  for (int i = 0; i < 100000; ++i) {
    uint64_t m = rng() | (uint64_t{1} << 63);
    if (i % 3 == 0) m &= ~((uint64_t{1} << 23) - 1);  // ties and near-ties at bit 40
    if (i % 3 == 1) m = (m & ~((uint64_t{1} << 24) - 1)) | (uint64_t{1} << 23);
    // Mostly near the Real range; one in five anywhere in the long double range, subnormals too.
    const int e = i % 5 == 4 ? static_cast<int>(rng() % 32800) - 16440 : static_cast<int>(rng() % 300) - 150;
    long double v = std::ldexp(static_cast<long double>(m), e - 64);
    if (rng() & 1) v = -v;
    ClearRealFaults();
    const Real got = Real::FromLongDouble(v);
    ASSERT_TRUE(Matches(got, RealFaults(), ExactLongDouble(v))) << static_cast<double>(v);
  }
  ClearRealFaults();
}

TEST(RealComparison, RandomPairsMatchExactRationals) {
  RandomReals random(17);
  for (int i = 0; i < 200000; ++i) {
    const Real a = random.Any();
    Real b = (i % 3 == 0) ? random.Next(a.Exponent()) : (i % 3 == 1 ? -a : random.Any());
    if (i % 97 == 0) b = Real();
    if (i % 89 == 0) b = a;
    const int want = cmp(Exact(a), Exact(b));
    const auto got = a <=> b;
    ASSERT_EQ(got < 0, want < 0);
    ASSERT_EQ(got == 0, want == 0);
    ASSERT_EQ(a == b, want == 0);
    ASSERT_EQ(a < b, want < 0);
  }
}

TEST(RealFunctions, SqrtIsCorrectlyRounded) {
  RandomReals random(19);
  for (int i = 0; i < 100000; ++i) {
    const Real x = Abs(random.Any());
    const Real r = Sqrt(x);
    // r is right when the midpoints to its neighbours bracket sqrt(x): lo^2 <= x < hi^2.
    const mpq_class unit = Scaled(mpq_class(1), -r.Exponent());
    const mpq_class lo = Exact(r) - (r.Significand() == kTop ? unit / 4 : unit / 2);
    const mpq_class hi = Exact(r) + unit / 2;
    ASSERT_TRUE(lo * lo <= Exact(x) && Exact(x) < hi * hi) << x.ToDouble();
  }
}

}  // namespace
}  // namespace traccia
