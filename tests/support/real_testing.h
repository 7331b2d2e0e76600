// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Exact rationals of Reals, for the tests that check Real arithmetic and text forms against GMP.
#include <gmpxx.h>

#include "real/real.h"

namespace traccia {

// q / 2^e, exactly.
inline mpq_class Scaled(const mpq_class& q, long e) {
  mpq_class s = q;
  if (e >= 0) {
    mpq_div_2exp(s.get_mpq_t(), s.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
  } else {
    mpq_mul_2exp(s.get_mpq_t(), s.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
  }
  return s;
}

inline mpq_class Exact(Real x) {
  const mpq_class q = Scaled(mpq_class(mpz_class(static_cast<unsigned long>(x.Significand()))), -x.Exponent());
  return x.IsNegative() ? mpq_class(-q) : q;
}

}  // namespace traccia
