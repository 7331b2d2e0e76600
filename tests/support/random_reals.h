// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Reals made from their parts, at random or at the ends of the range, for the tests of Real.
#include <algorithm>
#include <cstdint>
#include <random>

#include "real/real.h"

namespace traccia {

constexpr uint64_t kTop = uint64_t{1} << 39;
constexpr uint64_t kLimit = uint64_t{1} << 40;
constexpr int kLowE = -167;  // integer-significand exponent of 2^-128
constexpr int kHighE = 87;   // integer-significand exponent of the largest magnitude

inline Real Make(bool negative, uint64_t significand, int exponent) {
  return Real::FromParts(negative, significand, exponent);
}

class RandomReals {
 public:
  explicit RandomReals(uint64_t seed) : rng_(seed) {}
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  Real Next(int exponent) {
    uint64_t significand = kTop | (rng_() & (kTop - 1));
    // Often short significands, so that exact sums and ties occur.
    if (Uniform(0, 3) == 0) significand &= ~((uint64_t{1} << Uniform(0, 39)) - 1);
    return Make(Uniform(0, 1) == 1, significand, std::clamp(exponent, kLowE, kHighE));
  }
  Real Any() { return Next(Uniform(kLowE, kHighE)); }

 private:
  std::mt19937_64 rng_;
};

}  // namespace traccia
