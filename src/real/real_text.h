// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "real/real.h"

namespace traccia {

// ' 1.500E+00' for (1.5, 10): width - 6 significant digits (2 to 11), 12 digits expanded
// exactly and cut, then rounded half up.
std::string FormatScientific(Real x, int width);
// The 10-character form of x as one word, without the blank that leads a number not negative:
// '1.500E+00', as messages quote it.
std::string ScientificWord(Real x);
// Decimal digits of i, '-' for a negative i, padded with blanks on the left to width.
std::string FormatInteger(long long i, int width);

struct ParsedReal {
  Real value;
  int position = 0;  // 0: the whole text is a number; else the 1-based index where reading stopped
};
ParsedReal ParseReal(std::string_view text);

}  // namespace traccia
