// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <compare>
#include <cstdint>

namespace traccia {

// Faults of Real arithmetic, gathered in a sticky per-thread status (like the IEEE 754
// exception flags) so that callers detect them without exceptions.
enum RealFault : unsigned {
  kRealOverflow = 1u << 0,      // a result beyond the largest magnitude (the value saturates)
  kRealDivideByZero = 1u << 1,  // a division by 0 (the value is 0)
  kRealDomain = 1u << 2,        // sqrt or ln of an unsuitable argument, a conversion out of range
};
namespace real_faults {
// Sticky like the IEEE 754 exception flags, so that a caller tests once after a whole
// computation; per thread because independent computations may run on other threads. Read
// and written inline: the evaluator and ParseReal look at it for every number.
extern constinit thread_local unsigned status;
}  // namespace real_faults
inline unsigned RealFaults() { return real_faults::status; }
inline void ClearRealFaults() { real_faults::status = 0; }
inline void SetRealFaults(unsigned faults) { real_faults::status = faults; }  // puts back a saved status

// The one way code watches Real faults: the status is cleared for the operations inside the
// scope, and the caller's own status is put back when the scope ends, whatever happened inside.
class RealFaultScope {
 public:
  RealFaultScope() : saved_(RealFaults()) { ClearRealFaults(); }
  ~RealFaultScope() { SetRealFaults(saved_); }
  RealFaultScope(const RealFaultScope&) = delete;
  RealFaultScope& operator=(const RealFaultScope&) = delete;

  bool Any() const { return RealFaults() != 0; }
  bool Overflowed() const { return (RealFaults() & kRealOverflow) != 0; }

 private:
  unsigned saved_;
};

// The one number type: binary floating point with a 40-bit significand, magnitudes from
// 2^-128 to (2 - 2^-39) * 2^126, no infinities, no NaN and no negative zero. Each operation
// gives the exact result rounded once to 40 bits, to nearest with ties away from zero; a
// rounded magnitude below 2^-128 becomes 0.
class Real {
 public:
  static constexpr int kSignificandBits = 40;
  static constexpr int kMinExponent = -128;  // smallest magnitude 2^kMinExponent
  static constexpr int kMaxExponent = 126;   // largest magnitude just under 2^(kMaxExponent+1)

  constexpr Real() = default;  // 0

  // Exact for every value of up to 32 bits; wider values are rounded once.
  static Real FromInt(int64_t value);
  // Rounded once to the nearest Real; out of range gives an overflow fault (NaN a domain fault).
  static Real FromLongDouble(long double value);
  static Real Largest();
  static Real Smallest();
  // (negative ? -1 : 1) * significand * 2^exponent, rounded once like the arithmetic.
  static Real FromParts(bool negative, uint64_t significand, int exponent);

  // Exact: every Real fits in a long double and in a double.
  long double ToLongDouble() const;
  double ToDouble() const;

  bool IsZero() const { return significand_ == 0; }
  bool IsNegative() const { return negative_; }
  // value = (negative ? -1 : 1) * Significand() * 2^(Exponent()); Significand() is 0 or in [2^39, 2^40).
  uint64_t Significand() const { return significand_; }
  int Exponent() const { return exponent_; }

  Real operator-() const;
  friend Real operator+(Real a, Real b);
  friend Real operator-(Real a, Real b);
  friend Real operator*(Real a, Real b);
  friend Real operator/(Real a, Real b);  // by 0: value 0 and kRealDivideByZero
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend bool operator==(Real a, Real b);
  friend std::strong_ordering operator<=>(Real a, Real b);

 private:
  __extension__ typedef unsigned __int128 Magnitude;
  // The one rounding step of every operation: the exact value +-magnitude * 2^exponent.
  static Real Rounded(bool negative, Magnitude magnitude, int exponent);

  bool negative_ = false;
  int exponent_ = 0;
  uint64_t significand_ = 0;
};

Real Abs(Real x);
Real Sqrt(Real x);  // correctly rounded; negative: 0 and kRealDomain
// Computed from the exact value in long double and rounded once.
Real Sin(Real x);
Real Cos(Real x);
Real ArcTan(Real x);
Real Ln(Real x);   // x <= 0: 0 and kRealDomain
Real Exp(Real x);  // too large: kRealOverflow
// Truncation toward zero, as a Real.
Real Trunc(Real x);
// The nearest integer, a half away from zero; beyond int64: saturated and kRealDomain.
int64_t Round(Real x);

}  // namespace traccia
