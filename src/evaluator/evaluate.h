// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

#include "real/real.h"

namespace traccia {

struct Evaluation {
  Real value;
  bool Unconsumed = false;  // the scan stopped short of the end of the text
  bool Valid = true;        // no math error anywhere in the evaluation
};

// Evaluates an expression text (code page 437) by recursive descent in one pass. Every Real
// fault met on the way clears Valid; the thread's fault status is left clear.
Evaluation EvaluateExpression(std::string_view text);

}  // namespace traccia
