// SPDX-License-Identifier: GPL-2.0-or-later
#include "real/decimal_digits.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "support/real_testing.h"

namespace traccia {
namespace {

// The conversion this one replaced, kept as a reference: glibc prints the exact decimal digits
// of a long double (which holds every Real); thirty digits are rounded at the thirtieth, which
// reaches the twelfth only through a carry that leaves digits 13 to 30 zero, and then the full
// expansion is printed instead.
DecimalDigits PrintfDigits(Real x) {
  if (x.IsZero()) return DecimalDigits{};
  const long double magnitude = std::fabs(x.ToLongDouble());
  char text[200];
  std::snprintf(text, sizeof text, "%.29Le", magnitude);
  if (std::all_of(text + 13, text + 31, [](char c) { return c == '0'; })) {
    std::snprintf(text, sizeof text, "%.150Le", magnitude);
  }
  DecimalDigits d;
  d.digits = uint64_t(text[0] - '0');
  for (int i = 2; i < 13; ++i) d.digits = d.digits * 10 + uint64_t(text[i] - '0');
  d.exponent = std::atoi(std::strchr(text, 'e') + 1);
  return d;
}

// floor(|x| / 10^(e - 11)) for the e with 10^e <= |x| < 10^(e + 1), in exact rationals.
DecimalDigits GmpDigits(Real x) {
  const mpq_class a = abs(Exact(x));
  if (a == 0) return DecimalDigits{};
  auto power = [](int e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(e)));
    return e >= 0 ? mpq_class(p) : mpq_class(1 / mpq_class(p));
  };
  DecimalDigits d;
  while (a >= power(d.exponent + 1)) ++d.exponent;
  while (a < power(d.exponent)) --d.exponent;
  const mpq_class scaled = a / power(d.exponent - 11);
  const mpz_class digits = scaled.get_num() / scaled.get_den();
  d.digits = digits.get_ui();
  return d;
}

void ExpectSame(Real x) {
  const DecimalDigits got = LeadingDecimalDigits(x), reference = PrintfDigits(x);
  ASSERT_EQ(got.digits, reference.digits) << x.ToDouble();
  ASSERT_EQ(got.exponent, reference.exponent) << x.ToDouble();
}

TEST(LeadingDecimalDigits, Table) {
  struct Case {
    Real x;
    uint64_t digits;
    int exponent;
  } const cases[] = {
      {Real(), 0, 0},
      {Real::FromInt(1), 100000000000, 0},
      {Real::FromInt(-15) / Real::FromInt(10), 150000000000, 0},  // the sign is not the digits'
      {Real::FromInt(1000), 100000000000, 3},
      {Real::FromInt(999999999999), 999999999999, 11},
      {Real::Smallest(), 293873587705, -39},  // 2^-128 = 2.9387358770557...e-39
      {Real::Largest(), 170141183460, 38},    // (2 - 2^-39) * 2^126 = 1.7014118346031...e38
      {Real::FromParts(false, (uint64_t{1} << 39) + 27, -39), 100000000004, 0},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = LeadingDecimalDigits(c.x);
    EXPECT_EQ(d.digits, c.digits) << c.x.ToDouble();
    EXPECT_EQ(d.exponent, c.exponent) << c.x.ToDouble();
  }
}

// Every binary exponent, with the significands at its ends and around every power of ten.
TEST(LeadingDecimalDigits, MatchesThePrintfConversionAtEveryExponent) {
  for (int e = -167; e <= 87; ++e) {
    for (uint64_t s : {uint64_t{1} << 39, (uint64_t{1} << 39) + 1, (uint64_t{1} << 40) - 1, (uint64_t{1} << 40) - 2})
      ExpectSame(Real::FromParts(false, s, e));
  }
  for (int k = -38; k <= 38; ++k) {
    const Real power = Real::FromLongDouble(std::pow(10.0L, k));
    for (int64_t step = -3; step <= 3; ++step) {
      const int64_t s = int64_t(power.Significand()) + step;
      if (s >= int64_t{1} << 39 && s < int64_t{1} << 40) ExpectSame(Real::FromParts(false, uint64_t(s), power.Exponent()));
    }
  }
}

TEST(LeadingDecimalDigits, MatchesThePrintfConversionAndGmpOnRandomValues) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 300000; ++i) {
    const uint64_t s = (uint64_t{1} << 39) | (rng() & ((uint64_t{1} << 39) - 1));
    const Real x = Real::FromParts((rng() & 1) != 0, s, int(rng() % 255) - 167);
    ExpectSame(x);
    if (i % 16 == 0) {
      const DecimalDigits got = LeadingDecimalDigits(x), exact = GmpDigits(x);
      ASSERT_EQ(got.digits, exact.digits) << x.ToDouble();
      ASSERT_EQ(got.exponent, exact.exponent) << x.ToDouble();
    }
  }
}

// Decimal values of few digits sit exactly on or next to the cut, where the thirty printed
// digits end in zeros or nines.
TEST(LeadingDecimalDigits, MatchesThePrintfConversionOnShortDecimals) {
  for (int64_t k = 1; k < 200000; ++k) {
    ExpectSame(Real::FromInt(k) / Real::FromInt(1000));
    ExpectSame(Real::FromInt(k) * Real::FromInt(1000003));
  }
}

}  // namespace
}  // namespace traccia
