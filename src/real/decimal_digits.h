// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

#include "real/real.h"

namespace traccia {

// |x| = 0.ddddddddddd x 10^(exponent + 1) with digits = dddddddddddd: the first twelve
// significant decimal digits of |x|, cut (not rounded), as one integer in [10^11, 10^12),
// or 0 with exponent 0 for x = 0. Exact for every Real.
struct DecimalDigits {
  uint64_t digits = 0;
  int exponent = 0;  // |x| = d.ddddddddddd x 10^exponent
};
DecimalDigits LeadingDecimalDigits(Real x);

}  // namespace traccia
