// SPDX-License-Identifier: GPL-2.0-or-later
#include "real/real_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>


namespace traccia {
namespace {

// Checks the text forms of Real in both directions against fixed tables, then against each other.
// Expected values are built with Real's own arithmetic and compared for equality, so a test fails
// when the parser rounds in another order, even if the result is only one unit off. Several
// expectations take their powers of ten from ParseReal itself, so those check how a scale is
// applied, not the powers. The fault flags are state outside the values, and one test sets and
// clears them around its calls.
Real R(long double v) { return Real::FromLongDouble(v); }
// Small whole operands are exact, so the quotient is rounded once. -Ratio(25, 10000) equals what
// "-2.5e-3" must give: digits 25 with scale -4, one division by 10000.
Real Ratio(int64_t a, int64_t b) { return Real::FromInt(a) / Real::FromInt(b); }

// The rows cover both clamps of the digit count, the carry and the sign. 9.9996 at width 10 keeps
// four digits, rounds to 10.00 and must become 1.000E+01, with the exponent raised. Widths 7, 0
// and -5 still give two digits. Width 20 pads the 17-character text with three blanks in front of
// the sign column.
TEST(FormatScientific, Table) {
  struct Case {
    Real x;
    int width;
    const char* text;
  } const cases[] = {
      {R(1.5L), 10, " 1.500E+00"},
      {R(-1.5L), 10, "-1.500E+00"},
      {R(-0.0123456L), 10, "-1.235E-02"},
      {Real(), 10, " 0.000E+00"},
      {R(-1.5L) - R(-1.5L), 10, " 0.000E+00"},
      {R(9.9996L), 10, " 1.000E+01"},
      {R(9.9994L), 10, " 9.999E+00"},
      {R(1.7e38L), 10, " 1.700E+38"},
      {Real::Smallest(), 10, " 2.939E-39"},
      {-Real::Smallest(), 10, "-2.939E-39"},
      {Real::Largest(), 10, " 1.701E+38"},
      {R(1234.5L), 9, " 1.23E+03"},
      {R(-0.5L), 9, "-5.00E-01"},
      {R(100), 9, " 1.00E+02"},
      {Real(), 9, " 0.00E+00"},
      {R(99.96L), 9, " 1.00E+02"},
      {R(1.5L), 8, " 1.5E+00"},
      {R(1.5L), 7, " 1.5E+00"},
      {R(1.5L), 0, " 1.5E+00"},
      {R(1.5L), -5, " 1.5E+00"},
      {R(1.5L), 17, " 1.5000000000E+00"},
      {R(1.5L), 20, "    1.5000000000E+00"},
      {R(-1.5L), 12, "-1.50000E+00"},
      {R(1.5L), 14, " 1.5000000E+00"},
      {R(1e-5L), 10, " 1.000E-05"},
      {Ratio(1, 3), 17, " 3.3333333333E-01"},
      {Ratio(2, 3), 17, " 6.6666666667E-01"},
      {Ratio(2, 3), 10, " 6.667E-01"},
      // 1 + 27 * 2^-39 = 1.0000000000491...: cut at twelve digits, then rounded at eleven
      // (rounding at twelve first would give 1.0000000001); 1 + 28 * 2^-39 = 1.0000000000509...
      {Real::FromParts(false, (uint64_t{1} << 39) + 27, -39), 17, " 1.0000000000E+00"},
      {Real::FromParts(false, (uint64_t{1} << 39) + 28, -39), 17, " 1.0000000001E+00"},
      {Real::FromParts(false, (uint64_t{1} << 39) + 28, -39), 16, " 1.000000000E+00"},
      {R(999999.5L), 10, " 1.000E+06"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatScientific(c.x, c.width), c.text) << c.text;
  }
}

// The width is a minimum: 123 in width 1 is not cut. LLONG_MIN has no positive counterpart in long
// long, so negating it before taking the digits would overflow.
TEST(FormatInteger, Table) {
  EXPECT_EQ(FormatInteger(0, 1), "0");
  EXPECT_EQ(FormatInteger(0, 0), "0");
  EXPECT_EQ(FormatInteger(0, 3), "  0");
  EXPECT_EQ(FormatInteger(-12, 5), "  -12");
  EXPECT_EQ(FormatInteger(123, 1), "123");
  EXPECT_EQ(FormatInteger(LLONG_MIN, 1), "-9223372036854775808");
}

TEST(ParseReal, Table) {
  // The divisor for the row with scale -44, which takes two divisions: by 1e36, then by the
  // remaining 1e8.
  const Real e36 = ParseReal("1e36").value;
  struct Case {
    // A text that ends too early or is out of range reports the index after its last character, as
    // "1e" gives 3 and "1e39" gives 5. In the row 1.7014118346e38 the ten decimals lower the scale
    // from 38 to 28, hence 17014118346 times 1e28. It lies just below 2^127, and one more in the
    // last digit lies above.
    const char* text;
    Real value;
    int position;
  } const cases[] = {
      {"abc", Real(), 1},
      {"1.5x", Real(), 4},
      {"1.5 ", Real(), 4},
      {"", Real(), 1},
      {"1e", Real(), 3},
      {"  -2.5e-3", -Ratio(25, 10000), 0},
      {"1e39", Real(), 5},
      {" 12", R(12), 0},
      {"12 ", Real(), 3},
      {"+", Real(), 2},
      {"-", Real(), 2},
      {" ", Real(), 2},
      {"1e+", Real(), 4},
      {"1e-", Real(), 4},
      {"5.", R(5), 0},
      {".5", R(0.5L), 0},
      {".", Real(), 0},
      {"-.", Real(), 0},
      {"-0", Real(), 0},
      {"-0.000e5", Real(), 0},
      {"+7", R(7), 0},
      {" 1.500E+00", R(1.5L), 0},
      {"-1.500E+00", R(-1.5L), 0},
      {"1E+05", R(100000), 0},
      {"0.1", Ratio(1, 10), 0},
      {"1e-45", Real(), 0},  // 1e-36, then 1e-9: below 2^-128
      {"1234567e-44", Real::FromInt(1234567) / e36 / Real::FromInt(100000000), 0},
      {"5e-74", Real(), 6},     // exponent out of range
      {"0.00000000005e-63", Real(), 0},     // scale -74: 0
      {"0.000000000005e-63", Real(), 19},   // scale -75
      {"1e-80", Real(), 6},     // exponent out of range
      {"1e63", Real(), 5},      // scale 63
      {"1e64", Real(), 5},      // exponent out of range
      {"1e-63", Real(), 0},
      {"1e-64", Real(), 6},
      {"1e99x", Real(), 5},     // a character that does not fit comes first
      {"1e0000000000000000000000000005", R(100000), 0},
      {"e5", Real(), 1},
      {"1.2.3", Real(), 4},
      {"2EX", Real(), 3},
      {"2E", Real(), 3},
      {"++1", Real(), 2},
      {"1e--1", Real(), 4},
      {"\t1", Real(), 1},
      {"1,5", Real(), 2},
      {"- 1", Real(), 2},
      {"1.7014118346e38", Real::FromInt(17014118346) * ParseReal("1e28").value, 0},
      {"1.7014118347e38", Real(), 16},
      {"-1.7014118347e38", Real(), 17},
      {"170141183460469231731687303715884105727", Real(), 40},  // 2^127 - 1 rounds beyond
      {"12345678901234567890123456789012345678901", Real(), 42},
  };
  for (const Case& c : cases) {
    const ParsedReal got = ParseReal(c.text);
    EXPECT_EQ(got.position, c.position) << "'" << c.text << "'";
    // The value is compared for failing texts too: they must give zero, not the part read so far.
    EXPECT_EQ(got.value, c.value) << "'" << c.text << "'";
    // Zero never carries a sign, so "-0" and "-." must not give a negative zero.
    EXPECT_FALSE(got.value.IsNegative() && got.value.IsZero());
  }
}

TEST(ParseReal, NegativeScalesDivideByThePowersOfTen) {
  // Once down to -36, twice below.
  for (int k = 0; k <= 38; ++k) {
    const Real power = ParseReal("1e" + std::to_string(k)).value;
    // Equality needs the same number of roundings as the parser makes. For k = 37 the expectation
    // is 1 / 1e36 / 1e1, which may differ in the last bit from a single division by 1e37.
    const Real expected = k <= 36 ? Real::FromInt(1) / power
                                  : Real::FromInt(1) / ParseReal("1e36").value / ParseReal("1e" + std::to_string(k - 36)).value;
    EXPECT_EQ(ParseReal("1e-" + std::to_string(k)).value, expected) << k;
  }
  // The digits enter before the divisions: 25 / 1e36 / 100, not 25 times a ready-made 1e-38.
  EXPECT_EQ(ParseReal("25e-38").value, Real::FromInt(25) / ParseReal("1e36").value / Real::FromInt(100));
}

// Each digit is taken as value * 10 + digit, rounded every time: the nineteen digits here give
// a value other than the one nearest to the whole number.
TEST(ParseReal, DigitsAccumulateWithARoundingPerDigit) {
  const std::string digits = "5808471904639233193";
  Real accumulated;
  for (char c : digits) accumulated = accumulated * Real::FromInt(10) + Real::FromInt(c - '0');
  // Guards the test itself: if both ways gave the same value, the checks below could not tell them
  // apart.
  ASSERT_NE(accumulated, Real::FromInt(std::stoll(digits)));
  EXPECT_EQ(ParseReal(digits).value, accumulated);
  // The point leaves ten decimals and e5 takes five back, so the scale is -5: the same accumulated
  // digits, divided once by 1e5.
  EXPECT_EQ(ParseReal(digits.substr(0, 9) + "." + digits.substr(9) + "e5").value, accumulated / ParseReal("1e5").value);
}

TEST(ParseReal, ReadsBackWhatFormatScientificWrites) {
  std::mt19937_64 rng(29);
  for (int i = 0; i < 20000; ++i) {
    // The top bit is set and the 39 below it are random, which gives a normalised 40-bit
    // significand.
    const uint64_t significand = (uint64_t{1} << 39) | (rng() & ((uint64_t{1} << 39) - 1));
    // Exponents from -162 to 87 put the magnitude between 2^-123 and 2^127, inside the range at
    // both ends, so reading back cannot overflow or fall to zero.
    const Real x = Real::FromParts((rng() & 1) != 0, significand, static_cast<int>(rng() % 250) - 162);
    const std::string text = FormatScientific(x, 17);
    const ParsedReal back = ParseReal(text);
    ASSERT_EQ(back.position, 0) << text;
    // Eleven digits do not determine 40 bits, so x and its copy may differ in the last places.
    // Four digits are compared instead of the values.
    ASSERT_EQ(FormatScientific(back.value, 10), FormatScientific(x, 10)) << text;
    ASSERT_EQ(back.value.IsNegative(), x.IsNegative()) << text;
  }
}

// Overflow while parsing is told through position alone. The caller's flags must come back as they
// were, neither raised by a failed text nor cleared by a good one.
TEST(ParseReal, LeavesTheCallersFaultStatus) {
  ClearRealFaults();
  EXPECT_NE(ParseReal("1e38000").position, 0);
  EXPECT_NE(ParseReal("9e38").position, 0);
  EXPECT_EQ(RealFaults(), 0u);
  SetRealFaults(kRealDivideByZero);
  EXPECT_EQ(ParseReal("2").position, 0);
  EXPECT_EQ(RealFaults(), unsigned{kRealDivideByZero});
  // The flags outlive the test, so the one set here is removed before another test looks at them.
  ClearRealFaults();
}

// Length alone is no error: leading zeros add nothing, but each decimal lowers the scale, so
// 100,000 of them are refused even where the value is zero. The position is then one past the end:
// "0." plus the zeros is size + 2 characters, hence size + 3.
TEST(ParseReal, LongTexts) {
  const std::string zeros(100000, '0');
  EXPECT_EQ(ParseReal(zeros + "1").value, R(1));
  EXPECT_EQ(ParseReal("0." + zeros).position, static_cast<int>(zeros.size()) + 3);  // scale far below
  EXPECT_EQ(ParseReal("1." + zeros + "1").position, static_cast<int>(zeros.size()) + 4);  // scale far below
  EXPECT_EQ(ParseReal(std::string(1000, '-')).position, 2);
  EXPECT_EQ(ParseReal(std::string(1000, ' ')).position, 1001);
}

}  // namespace
}  // namespace traccia
