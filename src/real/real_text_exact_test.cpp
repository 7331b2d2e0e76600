// SPDX-License-Identifier: GPL-2.0-or-later
// The text forms checked against GMP's exact rationals. GMP has no wasm build, so these run
// only natively.
#include "real/real_text.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "support/real_testing.h"

namespace traccia {
namespace {

Real Ratio(int64_t a, int64_t b) { return Real::FromInt(a) / Real::FromInt(b); }

mpz_class PowerOfTen(unsigned long k) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
  return p;
}

mpq_class DecimalPower(int e) {
  const mpq_class p(PowerOfTen(static_cast<unsigned long>(std::abs(e))));
  return e >= 0 ? p : mpq_class(1 / p);
}

struct Digits {
  mpz_class twelve;  // the first twelve significant digits of |x|, cut
  int exponent = 0;
};

Digits ReferenceDigits(Real x) {
  Digits d;
  const mpq_class a = abs(Exact(x));
  if (a == 0) return d;
  while (a >= DecimalPower(d.exponent + 1)) ++d.exponent;
  while (a < DecimalPower(d.exponent)) --d.exponent;
  const mpq_class scaled = a / DecimalPower(d.exponent - 11);
  d.twelve = scaled.get_num() / scaled.get_den();
  return d;
}

// The text form worked out from the exact rational: twelve digits cut, then n rounded half up.
std::string ReferenceFormat(Real x, const Digits& digits, int width) {
  const int n = std::clamp(width - 6, 2, 11);
  int e = digits.exponent;
  const mpz_class unit = PowerOfTen(static_cast<unsigned long>(12 - n));
  mpz_class rounded = digits.twelve / unit;
  if (digits.twelve % unit * 2 >= unit) rounded += 1;
  if (rounded == PowerOfTen(static_cast<unsigned long>(n))) {
    rounded /= 10;
    ++e;
  }
  const std::string d = rounded == 0 ? std::string(static_cast<size_t>(n), '0') : rounded.get_str();
  std::string text = std::string(x.IsNegative() ? "-" : " ") + d[0] + "." + d.substr(1) + "E" +
                     (e >= 0 ? "+" : "-") + (std::abs(e) < 10 ? "0" : "") + std::to_string(std::abs(e));
  if (width > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

TEST(FormatScientific, MatchesTheExactExpansionAtEveryWidth) {
  std::mt19937_64 rng(23);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t significand = (uint64_t{1} << 39) | (rng() & ((uint64_t{1} << 39) - 1));
    const int exponent = static_cast<int>(rng() % 255) - 167;
    const Real x = Real::FromParts((rng() & 1) != 0, significand, exponent);
    const Digits digits = ReferenceDigits(x);
    for (int width = 8; width <= 17; ++width) {
      ASSERT_EQ(FormatScientific(x, width), ReferenceFormat(x, digits, width)) << x.ToDouble() << " " << width;
    }
  }
  // Decimal values whose digits end in 5 or 9 runs exercise the half-up carry.
  for (int64_t k = 1; k < 20000; ++k) {
    const Real x = Ratio(k * 10 + 5, 100000);
    const Digits digits = ReferenceDigits(x);
    for (int width : {9, 10, 13}) ASSERT_EQ(FormatScientific(x, width), ReferenceFormat(x, digits, width)) << k;
  }
}

// Within half a unit of the last place of the exact decimal value.
::testing::AssertionResult Nearest(Real r, const mpq_class& exact) {
  const mpq_class halfUnit = Scaled(mpq_class(1), 1 - r.Exponent());
  if (abs(Exact(r) - exact) <= halfUnit) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.ToDouble() << " is not the nearest to " << exact.get_d();
}

TEST(ParseReal, ScalesArePowersOfTenRoundedOnce) {
  for (int k = 0; k <= 38; ++k) {
    const std::string text = "1e" + std::to_string(k);
    const ParsedReal got = ParseReal(text);
    ASSERT_EQ(got.position, 0) << text;
    EXPECT_TRUE(Nearest(got.value, mpq_class(PowerOfTen(static_cast<unsigned long>(k))))) << text;
  }
}

}  // namespace
}  // namespace traccia
