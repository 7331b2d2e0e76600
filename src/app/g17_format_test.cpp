// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/g17_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace traccia {
namespace {

// Holds AppendG17 to snprintf's "%.17g" on chosen edge values, then on random bit patterns and
// short decimals. The fixed seed repeats the same values on each run, so a failure can be
// reproduced.
std::string Printf(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The "<" put in first shows that text is appended to, not overwritten.
std::string G17(double value) {
  std::string text = "<";
  AppendG17(text, value);
  return text.substr(1);
}

TEST(AppendG17, WritesWhatPrintfWrites) {
  for (double value : {0.0, -0.0, 1.0, -1.5, 0.1, 1e16, 1e17, 123456789012345678.0, 1e-5, 1e-4, 0.0001234,
                       DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 2.9387358770557188e-39, 1.7014118346031449e+38,
                       HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(G17(value), Printf(value)) << Printf(value);
  }
  std::mt19937_64 rng(17);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = rng();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // The text of a NaN is implementation-defined, so the two need not agree.
    if (std::isnan(value)) continue;
    ASSERT_EQ(G17(value), Printf(value));
    // Values of a few decimal digits, as the samples mostly are.
    const double decimal = double(int64_t(rng() % 2000001) - 1000000) / 1000.0;
    ASSERT_EQ(G17(decimal), Printf(decimal));
  }
}

}  // namespace
}  // namespace traccia
