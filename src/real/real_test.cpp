// SPDX-License-Identifier: GPL-2.0-or-later
#include "real/real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>

#include "support/random_reals.h"

namespace traccia {
namespace {

// Probes both ends of the range with exact products that lie within one rounding step of a bound,
// so the order of rounding and range check decides the result.
TEST(RealArithmetic, RoundingAtTheEndsOfTheRange) {
  const Real s = Real::Smallest();
  const Real l = Real::Largest();
  ClearRealFaults();
  // Evaluated left to right: 2^-128 * (1 - 2^-39) fits 40 bits exactly but lies below the smallest
  // magnitude, so it becomes 0 and the last factor cannot bring it back.
  EXPECT_EQ(Make(false, kTop, kLowE) * Make(false, kLimit - 2, -40) * Make(false, kTop + 1, -39), Real());
  // (2^40 - 2) * (2^39 + 1) = 2^79 - 2, so the exact product is 2^-128 - 2^-206. Rounding to 40
  // bits carries it up to 2^-128, so the range test must come after rounding or this would be 0.
  EXPECT_EQ(Make(false, kLimit - 2, -104) * Make(false, kTop + 1, -103), s);
  // The same significands give 2^127 - 2^49, nearer to 2^127 than to the largest value 2^127 -
  // 2^87. It rounds out of range and saturates.
  EXPECT_EQ(Make(false, kLimit - 2, 24) * Make(false, kTop + 1, 24), l);
  // The status is compared whole, so this also shows that the underflow to 0 above raised no
  // fault.
  EXPECT_EQ(RealFaults(), unsigned{kRealOverflow});
  ClearRealFaults();
}

TEST(RealArithmetic, OverflowAndDivisionFaults) {
  const Real l = Real::Largest();
  ClearRealFaults();
  EXPECT_EQ(l + l, l);
  EXPECT_EQ(RealFaults(), unsigned{kRealOverflow});
  EXPECT_EQ((Real::FromInt(1) + Real::FromInt(1)).ToDouble(), 2.0);
  EXPECT_EQ(RealFaults(), unsigned{kRealOverflow}) << "faults are sticky";
  ClearRealFaults();
  EXPECT_EQ(-l * Real::FromInt(3), -l);
  EXPECT_EQ(RealFaults(), unsigned{kRealOverflow});
  ClearRealFaults();
  const Real q = Real::FromInt(1) / Real();
  EXPECT_TRUE(q.IsZero());
  EXPECT_FALSE(q.IsNegative());
  // 0 / 0 counts as a division by zero, not as a domain fault; the exact status check that follows
  // depends on it.
  EXPECT_EQ((Real() / Real()).ToDouble(), 0.0);
  EXPECT_EQ(RealFaults(), unsigned{kRealDivideByZero});
  ClearRealFaults();
  EXPECT_EQ(RealFaults(), 0u);
}

#ifndef __EMSCRIPTEN__  // the page has one thread
TEST(RealArithmetic, EachThreadHasItsOwnFaultStatus) {
  SetRealFaults(kRealOverflow);
  // Starts nonzero so that the check fails if the thread never stores its own status.
  unsigned otherThread = 1;
  std::thread([&] { otherThread = RealFaults(); }).join();
  EXPECT_EQ(otherThread, 0u) << "each thread has its own status";
  ClearRealFaults();
}
#endif

TEST(RealArithmetic, CancellationGivesPositiveZero) {
  RandomReals random(7);
  for (int i = 0; i < 1000; ++i) {
    const Real x = random.Any();
    for (const Real z : {x - x, -x + x, (-x) - (-x), x + (-x)}) {
      EXPECT_TRUE(z.IsZero());
      EXPECT_FALSE(z.IsNegative());
      EXPECT_EQ(z, Real());
      // -0.0 == 0.0 in floating point, so the sign bit has to be looked at directly.
      EXPECT_EQ(std::signbit(z.ToDouble()), false);
    }
  }
  EXPECT_FALSE((-Real()).IsNegative());
  EXPECT_FALSE((Real::FromInt(-3) * Real()).IsNegative());
  EXPECT_FALSE((Real() / Real::FromInt(-3)).IsNegative());
}

TEST(RealConversion, WholeNumbersOf32BitsAreExact) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 100000; ++i) {
    // The low 32 bits are read once as signed and once as unsigned, so the draws span INT32_MIN to
    // UINT32_MAX.
    const auto v = static_cast<int64_t>(static_cast<int32_t>(rng()));
    const auto u = static_cast<int64_t>(static_cast<uint32_t>(rng()));
    ASSERT_EQ(Real::FromInt(v).ToLongDouble(), static_cast<long double>(v));
    ASSERT_EQ(Real::FromInt(u).ToLongDouble(), static_cast<long double>(u));
    ASSERT_EQ(Round(Real::FromInt(v)), v);
  }
  for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{INT32_MIN}, int64_t{INT32_MAX}, int64_t{UINT32_MAX}}) {
    EXPECT_EQ(Real::FromInt(v).ToDouble(), static_cast<double>(v));
  }
}

TEST(RealConversion, FromLongDoubleEdgeCases) {
  ClearRealFaults();
  EXPECT_EQ(Real::FromLongDouble(-0.0L), Real());
  EXPECT_FALSE(Real::FromLongDouble(-0.0L).IsNegative());
  EXPECT_EQ(Real::FromLongDouble(LDBL_TRUE_MIN), Real());
  EXPECT_EQ(Real::FromLongDouble(-LDBL_MIN), Real());
  EXPECT_EQ(RealFaults(), 0u);
  EXPECT_EQ(Real::FromLongDouble(LDBL_MAX), Real::Largest());
  // HUGE_VALL is infinity, which saturates with the sign kept and counts as overflow; NaN below
  // has no nearest value and is a domain fault.
  EXPECT_EQ(Real::FromLongDouble(-HUGE_VALL), -Real::Largest());
  EXPECT_EQ(RealFaults(), unsigned{kRealOverflow});
  ClearRealFaults();
  EXPECT_EQ(Real::FromLongDouble(std::numeric_limits<long double>::quiet_NaN()), Real());
  EXPECT_EQ(RealFaults(), unsigned{kRealDomain});
  ClearRealFaults();
  // 0.1 is rounded to 40 bits on entry, and those fit a double's 53, so both conversions give the
  // same number.
  EXPECT_EQ(Real::FromLongDouble(0.1L).ToDouble(), Real::FromLongDouble(0.1L).ToLongDouble());
  EXPECT_EQ(Real::Largest().ToDouble(), std::ldexp(static_cast<double>(kLimit - 1), kHighE));
  EXPECT_EQ(Real::Smallest().ToDouble(), std::ldexp(1.0, -128));
}

TEST(RealComparison, EndsOfTheRange) {
  EXPECT_LT(-Real::Smallest(), Real());
  EXPECT_LT(Real(), Real::Smallest());
  // Among negatives the larger magnitude is the smaller value, so the magnitude order has to be
  // reversed.
  EXPECT_GT(Real::FromInt(-1), Real::FromInt(-2));
}

TEST(RealFunctions, SqrtValuesAndFaults) {
  ClearRealFaults();
  EXPECT_EQ(Sqrt(Real::FromInt(4)), Real::FromInt(2));
  EXPECT_EQ(Sqrt(Real()), Real());
  // sqrt(2^-128) = 2^-64, written as 2^39 * 2^-103.
  EXPECT_EQ(Sqrt(Real::Smallest()), Make(false, kTop, -39 - 64));
  EXPECT_EQ(RealFaults(), 0u);
  EXPECT_EQ(Sqrt(Real::FromInt(-4)), Real());
  EXPECT_EQ(RealFaults(), unsigned{kRealDomain});
  ClearRealFaults();
}

TEST(RealFunctions, TranscendentalValuesAndFaults) {
  ClearRealFaults();
  EXPECT_EQ(Sin(Real()), Real());
  EXPECT_EQ(Cos(Real()), Real::FromInt(1));
  EXPECT_EQ(Exp(Real()), Real::FromInt(1));
  EXPECT_EQ(Ln(Real::FromInt(1)), Real());
  // The tolerance leaves room for the 40-bit rounding: half a unit of arctan 1 is 2^-41, about
  // 4.5e-13, and multiplying by 4 makes it about 1.8e-12.
  EXPECT_NEAR((ArcTan(Real::FromInt(1)) * Real::FromInt(4)).ToDouble(), M_PI, 1e-11);
  EXPECT_NEAR(Sin(Real::FromLongDouble(0.5L)).ToDouble(), std::sin(0.5), 1e-12);
  EXPECT_NEAR(Ln(Real::FromInt(10)).ToDouble(), std::log(10.0), 1e-11);
  EXPECT_EQ(Exp(Real::FromInt(-100)), Real()) << "below 2^-128";
  EXPECT_EQ(RealFaults(), 0u);
  // The overflow threshold is ln(2^127) = 127 * ln 2, about 88.0297, so 88.02 and 88.03 straddle
  // it.
  EXPECT_LT(Exp(Real::FromLongDouble(88.02L)), Real::Largest());
  EXPECT_EQ(RealFaults(), 0u);
  EXPECT_EQ(Exp(Real::FromLongDouble(88.03L)), Real::Largest());
  // The lower threshold is 128 * ln 2, about 88.723; 88.73 and 88.72 fall on either side.
  EXPECT_EQ(Exp(-Real::FromLongDouble(88.73L)), Real()) << "e^-88.73 is below 2^-128";
  EXPECT_FALSE(Exp(-Real::FromLongDouble(88.72L)).IsZero());
  EXPECT_EQ(Exp(Real::FromInt(89)), Real::Largest());
  EXPECT_EQ(Exp(Real::Largest()), Real::Largest());
  EXPECT_EQ(RealFaults(), unsigned{kRealOverflow});
  ClearRealFaults();
  EXPECT_EQ(Ln(Real()), Real());
  EXPECT_EQ(Ln(Real::FromInt(-1)), Real());
  EXPECT_EQ(RealFaults(), unsigned{kRealDomain});
  ClearRealFaults();
  EXPECT_FALSE(Sin(Real::FromInt(1000000)).IsZero());
  // Neighbouring Reals near 2^127 are 2^87 apart, far more than a period, so just the bound on the
  // cosine is tested.
  EXPECT_LE(Abs(Cos(Real::Largest())), Real::FromInt(1));
}

TEST(RealFunctions, RoundTruncAbs) {
  const auto r = [](long double v) { return Real::FromLongDouble(v); };
  struct Case {
    long double x;
    int64_t round;
    long double trunc;
  } const cases[] = {
      {2.5L, 3, 2},     {-2.5L, -3, -2},   {0.5L, 1, 0},        {-0.5L, -1, 0},   {1.5L, 2, 1},
      {0.4999L, 0, 0},  {-0.4999L, 0, 0},  {2.7L, 3, 2},        {-2.7L, -3, -2},  {1e-30L, 0, 0},
      {0.0L, 0, 0},     {1e12L, 1000000000000LL, 1e12L},        {-123456.75L, -123457, -123456},
  };
  ClearRealFaults();
  for (const Case& c : cases) {
    EXPECT_EQ(Round(r(c.x)), c.round) << static_cast<double>(c.x);
    EXPECT_EQ(Trunc(r(c.x)), r(c.trunc)) << static_cast<double>(c.x);
    // Truncating -0.5 or -0.4999 must drop the sign along with the fraction, since Real has no
    // negative zero.
    EXPECT_FALSE(Trunc(r(c.x)).IsNegative() && Trunc(r(c.x)).IsZero());
  }
  // -2^39 * 2^24 = -2^63 is exactly INT64_MIN, so it converts without a fault.
  EXPECT_EQ(Round(Make(true, kTop, 24)), INT64_MIN);
  // 2^63 - 2^23 is the largest Real below 2^63, the last positive value that fits.
  EXPECT_EQ(Round(Make(false, kLimit - 1, 23)), static_cast<int64_t>((kLimit - 1) << 23));
  EXPECT_EQ(RealFaults(), 0u);
  // +2^63 is one more than INT64_MAX, so the positive side saturates where the negative side still
  // fits.
  EXPECT_EQ(Round(Make(false, kTop, 24)), INT64_MAX);
  EXPECT_EQ(Round(-Real::Largest()), INT64_MIN);
  EXPECT_EQ(RealFaults(), unsigned{kRealDomain});
  ClearRealFaults();
  // The largest value is a multiple of 2^87, already whole and far beyond int64, so Trunc must
  // return it unchanged instead of saturating like Round.
  EXPECT_EQ(Trunc(Real::Largest()), Real::Largest());
  EXPECT_EQ(Abs(Real::FromInt(-7)), Real::FromInt(7));
  EXPECT_EQ(Abs(Real::FromInt(7)), Real::FromInt(7));
}

}  // namespace
}  // namespace traccia
