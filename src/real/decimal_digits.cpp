// SPDX-License-Identifier: GPL-2.0-or-later
#include "real/decimal_digits.h"

#include <array>

namespace traccia {

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr uint64_t kTwelveDigits = 1'000'000'000'000;  // 10^12

// 5^k for 0 <= k <= 55, the largest that fits in 128 bits.
constexpr int kLargestFivePower = 55;
constexpr std::array<Uint128, kLargestFivePower + 1> kFivePowers = [] {
  std::array<Uint128, kLargestFivePower + 1> powers{};
  Uint128 power = 1;
  for (Uint128& p : powers) {
    p = power;
    power *= 5;
  }
  return powers;
}();

// floor(n * log10(2)) for |n| <= 1650, in integers (78913 / 2^18 is log10(2) to enough places).
constexpr int FloorLog10OfPowerOfTwo(int n) { return (n * 78913) >> 18; }

// floor(s * 2^e * 10^k), which the caller knows to be below 10^13.
uint64_t ScaledFloor(uint64_t s, int e, int k) {
  if (k >= 0) {
    // s * 10^k * 2^e = (s * 5^k) * 2^(e + k); s * 5^k has at most 40 + 119 bits: a 192-bit
    // product, held as high * 2^64 + low.
    const Uint128 five = kFivePowers[k];
    const Uint128 lowProduct = Uint128(s) * uint64_t(five);
    const Uint128 high = Uint128(s) * uint64_t(five >> 64) + (lowProduct >> 64);
    const uint64_t low = uint64_t(lowProduct);
    const int shift = e + k;
    if (shift >= 0) return low << shift;  // then the product is small: high is 0
    const int drop = -shift;
    if (drop >= 64) return uint64_t(high >> (drop - 64));
    return uint64_t(high << (64 - drop)) | (low >> drop);
  }
  // s * 2^e / 10^m = (s * 2^(e - m)) / 5^m, each floor taken in turn (floors of positive
  // quotients nest exactly).
  const int m = -k;
  const Uint128 scaled = e - m >= 0 ? Uint128(s) << (e - m) : Uint128(s >> (m - e));
  return uint64_t(scaled / uint64_t(kFivePowers[m]));
}

}  // namespace

DecimalDigits LeadingDecimalDigits(Real x) {
  if (x.IsZero()) return DecimalDigits{};
  const uint64_t s = x.Significand();  // in [2^39, 2^40)
  const int e = x.Exponent();
  // |x| lies in [2^(39 + e), 2^(40 + e)), so this is the decimal exponent or one less; the
  // thirteenth digit that the smaller one leaves is cut off afterwards.
  int exponent = FloorLog10OfPowerOfTwo(39 + e);
  uint64_t digits = ScaledFloor(s, e, 11 - exponent);
  if (digits >= kTwelveDigits) {
    digits /= 10;
    ++exponent;
  }
  return DecimalDigits{digits, exponent};
}

}  // namespace traccia
