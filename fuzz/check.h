// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A property of the harness that does not hold: libFuzzer keeps the input that broke it.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}
