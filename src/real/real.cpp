// SPDX-License-Identifier: GPL-2.0-or-later
#include "real/real.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace traccia {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr uint64_t kTopBit = uint64_t{1} << (Real::kSignificandBits - 1);
constexpr uint64_t kSignificandLimit = uint64_t{1} << Real::kSignificandBits;
// Exponents of the integer significand: value = significand * 2^exponent.
constexpr int kLowestExponent = Real::kMinExponent - (Real::kSignificandBits - 1);
constexpr int kHighestExponent = Real::kMaxExponent - (Real::kSignificandBits - 1);
// The x87 80-bit long double (the native build); elsewhere (the page) it is IEEE quadruple.
constexpr bool kX87LongDouble = std::numeric_limits<long double>::digits == 64;

int BitLength(Uint128 m) {
  const auto high = static_cast<uint64_t>(m >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<uint64_t>(m));
}

}  // namespace

constinit thread_local unsigned real_faults::status = 0;

Real Real::Rounded(bool negative, Magnitude magnitude, int exponent) {
  if (magnitude == 0) return Real();
  const int length = BitLength(magnitude);
  if (length > kSignificandBits) {
    // Ties away from zero: only the first discarded bit decides, whatever lies below it.
    const int drop = length - kSignificandBits;
    const bool up = ((magnitude >> (drop - 1)) & 1) != 0;
    magnitude >>= drop;
    exponent += drop;
    if (up && ++magnitude == kSignificandLimit) {
      magnitude >>= 1;
      ++exponent;
    }
  } else {
    magnitude <<= kSignificandBits - length;
    exponent -= kSignificandBits - length;
  }
  if (exponent < kLowestExponent) return Real();
  Real r;
  r.negative_ = negative;
  if (exponent > kHighestExponent) {
    real_faults::status |= kRealOverflow;
    r.exponent_ = kHighestExponent;
    r.significand_ = kSignificandLimit - 1;
    return r;
  }
  r.exponent_ = exponent;
  r.significand_ = static_cast<uint64_t>(magnitude);
  return r;
}

Real Real::FromParts(bool negative, uint64_t significand, int exponent) {
  return Rounded(negative, significand, exponent);
}

Real Real::FromInt(int64_t value) {
  const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return Rounded(value < 0, magnitude, 0);
}

Real Real::FromLongDouble(long double value) {
  if constexpr (kX87LongDouble) {
    // The x87 format holds the significand as a 64-bit integer, its leading bit explicit, and
    // a 15-bit biased exponent (0 for subnormals, whose scale is that of exponent 1; all ones
    // for infinities and NaNs) under the sign. Read as integers, every case is told apart and
    // the value is exact, far cheaper than frexpl and the x87 tests, which every function of
    // the evaluator would pay.
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof signAndExponent);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int biased = signAndExponent & 0x7FFF;
    constexpr int kInfinityOrNaN = 0x7FFF, kBias = 16383, kFractionBits = 63;
    if (biased == kInfinityOrNaN) {
      // An infinity has only the explicit leading bit; anything else is a NaN.
      if (significand << 1 != 0) {
        real_faults::status |= kRealDomain;
        return Real();
      }
      return Rounded(negative, 1, kHighestExponent + kSignificandBits);
    }
    if (significand == 0) return Real();
    return Rounded(negative, significand, (biased == 0 ? 1 : biased) - kBias - kFractionBits);
  }
  if (std::isnan(value)) {
    real_faults::status |= kRealDomain;
    return Real();
  }
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return Rounded(negative, 1, kHighestExponent + kSignificandBits);
  if (value == 0) return Real();
  int exponent = 0;
  // frexpl normalises subnormals too; the 64-bit significand then is an exact integer.
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  const auto significand = static_cast<uint64_t>(fraction * 0x1p64L);
  return Rounded(negative, significand, exponent - 64);
}

Real Real::Largest() { return FromParts(false, kSignificandLimit - 1, kHighestExponent); }
Real Real::Smallest() { return FromParts(false, kTopBit, kLowestExponent); }

long double Real::ToLongDouble() const {
  // Exact, and much cheaper than a call of ldexp, which every function argument of the
  // evaluator would pay.
  static const std::array<long double, kHighestExponent - kLowestExponent + 1> powersOfTwo = [] {
    std::array<long double, kHighestExponent - kLowestExponent + 1> powers{};
    for (int e = kLowestExponent; e <= kHighestExponent; ++e) powers[e - kLowestExponent] = std::ldexp(1.0L, e);
    return powers;
  }();
  const long double magnitude = static_cast<long double>(significand_) * powersOfTwo[exponent_ - kLowestExponent];
  return negative_ ? -magnitude : magnitude;
}

double Real::ToDouble() const {
  const double magnitude = std::ldexp(static_cast<double>(significand_), exponent_);
  return negative_ ? -magnitude : magnitude;
}

Real Real::operator-() const {
  Real r = *this;
  if (!r.IsZero()) r.negative_ = !r.negative_;
  return r;
}

Real operator+(Real a, Real b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  if (a.exponent_ < b.exponent_) std::swap(a, b);
  const int shift = a.exponent_ - b.exponent_;
  // b lies below a quarter unit of a's last place: a +- b rounds back to a.
  if (shift > 80) return a;
  const Uint128 big = Uint128{a.significand_} << shift;
  const Uint128 small = b.significand_;
  if (a.negative_ == b.negative_) return Real::Rounded(a.negative_, big + small, b.exponent_);
  if (big >= small) return Real::Rounded(a.negative_, big - small, b.exponent_);
  return Real::Rounded(b.negative_, small - big, b.exponent_);
}

Real operator-(Real a, Real b) { return a + -b; }

Real operator*(Real a, Real b) {
  if (a.IsZero() || b.IsZero()) return Real();
  return Real::Rounded(a.negative_ != b.negative_, Uint128{a.significand_} * b.significand_,
                       a.exponent_ + b.exponent_);
}

Real operator/(Real a, Real b) {
  if (b.IsZero()) {
    real_faults::status |= kRealDivideByZero;
    return Real();
  }
  if (a.IsZero()) return Real();
  // A quotient of more than 41 bits: its first discarded bit is exact, the remainder cannot
  // change a rounding to nearest with ties away.
  constexpr int kShift = 88;
  const Uint128 quotient = (Uint128{a.significand_} << kShift) / b.significand_;
  return Real::Rounded(a.negative_ != b.negative_, quotient, a.exponent_ - b.exponent_ - kShift);
}

bool operator==(Real a, Real b) {
  return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
}

std::strong_ordering operator<=>(Real a, Real b) {
  if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  // Same sign: compare magnitudes (a zero is below every normalised significand).
  std::strong_ordering magnitude = std::strong_ordering::equal;
  if (a.IsZero() || b.IsZero()) {
    magnitude = a.significand_ <=> b.significand_;
  } else if (a.exponent_ != b.exponent_) {
    magnitude = a.exponent_ <=> b.exponent_;
  } else {
    magnitude = a.significand_ <=> b.significand_;
  }
  if (!a.negative_) return magnitude;
  return 0 <=> magnitude;
}

Real Abs(Real x) { return x.IsNegative() ? -x : x; }

Real Sqrt(Real x) {
  if (x.IsZero()) return Real();
  if (x.IsNegative()) {
    real_faults::status |= kRealDomain;
    return Real();
  }
  Uint128 radicand = x.Significand();
  int exponent = x.Exponent();
  if (exponent % 2 != 0) {
    radicand <<= 1;
    exponent -= 1;
  }
  // A root of over 41 bits (and under 64), so its floor decides the rounding exactly.
  constexpr int kShift = 86;
  radicand <<= kShift;
  exponent -= kShift;
  Uint128 root = 0;
  Uint128 bit = Uint128{1} << 126;
  while (bit > radicand) bit >>= 2;
  while (bit != 0) {
    if (radicand >= root + bit) {
      radicand -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return Real::FromParts(false, static_cast<uint64_t>(root), exponent / 2);
}

namespace {

// f(x) computed in long double and rounded once, as these functions always are, but sooner:
// the double function (several times cheaper) is tried first, and its value is taken when it
// lies so far from a midpoint between two Reals that the long double value rounds the same
// way. Both are within a few units of the last double place of the exact value; the margin is
// 64 of those units, so that one value in a hundred or so takes the long double function.
Real Transcendental(double (*fast)(double), long double (*precise)(long double), Real x) {
  // Checked against the x87 functions only (transcendental_test.cpp): elsewhere the long double
  // functions are used alone, as they always were.
  if constexpr (!kX87LongDouble) return Real::FromLongDouble(precise(x.ToLongDouble()));
  const double estimate = fast(x.ToDouble());
  uint64_t bits = 0;
  std::memcpy(&bits, &estimate, sizeof bits);
  // Only normal values well inside the Real range, so that neither end's rounding is near.
  constexpr int kDoubleBias = 1023, kBelowSignificand = 52 - (Real::kSignificandBits - 1);
  constexpr uint64_t kMidpoint = uint64_t{1} << (kBelowSignificand - 1), kMargin = 64;
  const int biased = int(bits >> 52 & 0x7FF);
  if (biased >= kDoubleBias + Real::kMinExponent + 2 && biased <= kDoubleBias + Real::kMaxExponent - 1) {
    const uint64_t below = bits & ((uint64_t{1} << kBelowSignificand) - 1);
    if ((below > kMidpoint ? below - kMidpoint : kMidpoint - below) > kMargin) return Real::FromLongDouble(estimate);
  }
  return Real::FromLongDouble(precise(x.ToLongDouble()));
}

double SinDouble(double x) { return std::sin(x); }
double CosDouble(double x) { return std::cos(x); }
double ArcTanDouble(double x) { return std::atan(x); }
double LnDouble(double x) { return std::log(x); }
double ExpDouble(double x) { return std::exp(x); }
long double SinLongDouble(long double x) { return sinl(x); }
long double CosLongDouble(long double x) { return cosl(x); }
long double ArcTanLongDouble(long double x) { return atanl(x); }
long double LnLongDouble(long double x) { return logl(x); }
long double ExpLongDouble(long double x) { return expl(x); }

}  // namespace

Real Sin(Real x) { return Transcendental(SinDouble, SinLongDouble, x); }
Real Cos(Real x) { return Transcendental(CosDouble, CosLongDouble, x); }
Real ArcTan(Real x) { return Transcendental(ArcTanDouble, ArcTanLongDouble, x); }

Real Ln(Real x) {
  if (x.IsZero() || x.IsNegative()) {
    real_faults::status |= kRealDomain;
    return Real();
  }
  return Transcendental(LnDouble, LnLongDouble, x);
}

Real Exp(Real x) { return Transcendental(ExpDouble, ExpLongDouble, x); }

Real Trunc(Real x) {
  if (x.Exponent() >= 0) return x;
  const int drop = -x.Exponent();
  if (drop >= Real::kSignificandBits) return Real();
  return Real::FromParts(x.IsNegative(), x.Significand() >> drop, 0);
}

int64_t Round(Real x) {
  if (x.IsZero()) return 0;
  const int exponent = x.Exponent();
  const uint64_t significand = x.Significand();
  uint64_t magnitude = 0;
  if (exponent >= 0) {
    if (exponent > 63 - Real::kSignificandBits) {
      // At least 2^63: only -2^63 itself is an int64.
      if (x.IsNegative() && exponent == 64 - Real::kSignificandBits && significand == kTopBit) {
        return std::numeric_limits<int64_t>::min();
      }
      real_faults::status |= kRealDomain;
      return x.IsNegative() ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    magnitude = significand << exponent;
  } else if (-exponent <= Real::kSignificandBits) {
    const int drop = -exponent;
    magnitude = (significand + (uint64_t{1} << (drop - 1))) >> drop;
  }
  return x.IsNegative() ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

}  // namespace traccia
