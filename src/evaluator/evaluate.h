// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "real/real.h"

namespace traccia {

// Why a text could not be evaluated, or a curve sampled: the kind of its first fault.
enum class FaultKind : std::uint8_t {
  kNone,
  kUnknownName,          // letters where no function name begins
  kUnexpectedCharacter,  // a character the grammar cannot take where it stands
  kMissingOperand,       // the text ends where a number, a name or '(' is needed
  kBadNumber,            // digits and points that make no number
  kTooDeep,              // parentheses and calls nested beyond kMaxNesting
  kDomain,               // a function outside its domain: function and argument
  kDivisionByZero,
  kOverflow,             // a result beyond the largest number
  kNegativeOddPower,     // a negative base to a negative odd power
  kNegativeHugePower,    // a negative base to a power too large to round
  kNumberTouchesW,       // the sampler: a digit or a point beside a w
  kAbscissaOverflow,     // the sampler: the domain's abscissae beyond the largest number
};

// The first fault of an evaluation, recorded beside its flags.
struct Fault {
  FaultKind kind = FaultKind::kNone;
  std::size_t position = 0;   // 1-based character of the text as given (blanks counted)
  std::string_view function;  // kDomain: the function's name
  Real argument;              // kDomain: its argument
};

struct Evaluation {
  Real value;
  bool Unconsumed = false;  // the scan stopped short of the end of the text
  bool Valid = true;        // no math error anywhere in the evaluation
  Fault fault;              // kNone exactly when Unconsumed is false and Valid true
};

// Evaluates an expression text (code page 437) by recursive descent in one pass. Every Real
// fault met on the way clears Valid; the thread's fault status is left clear.
Evaluation EvaluateExpression(std::string_view text);

// The cause of fault, met in text, in a few words: "unknown name 'PI' at character 1",
// "SQRT of -1.000E+00", "division by zero". A fault whose cause is a value leaves its position
// out: the caller names the abscissa instead.
std::string DescribeFault(const Fault& fault, std::string_view text);
// Whether fault depends on the value computed rather than on how the text is written.
bool IsValueFault(FaultKind kind);

}  // namespace traccia
