// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "real/real.h"
#include "evaluator/evaluate.h"

namespace traccia {

// The scan reports this character once it has run past the end of Text.
inline constexpr char kEndMarker = '\r';

// Parentheses and function calls nested deeper than this clear Valid, so that no text,
// however long, can exhaust the stack.
inline constexpr int kMaxNesting = 1000;

// One evaluation: the prepared text, the scan over it and the two flags. Every step of the
// grammar is a member, so all of them see and change the same state.
class EvaluationState {
 public:
  // One built-in function: its name, its number (its place in the table, from 1) and its value
  // at v, which may clear Valid.
  struct BuiltInFunction {
    std::string_view name;
    int code;
    Real (*apply)(EvaluationState& state, Real v);
  };
  // The built-in functions (function_call.cpp), in the order their names are tried: a name
  // that begins another comes after it (SQR after SQRT), so that the longer name wins.
  static const std::array<BuiltInFunction, 13> FunctionNames;

  explicit EvaluationState(std::string_view text);
  Evaluation Run();

 private:
  void NextChar();
  bool AtNumberChar() const { return (CurrentChar >= '0' && CurrentChar <= '9') || CurrentChar == '.'; }

  Real ParseExpression();
  Real ParseTerm();
  Real ParsePower();
  Real ParseSignedFactor();
  Real ParsePrimary();
  Real ParseNumber();
  Real ParseParenthesised();
  std::optional<Real> ParseFunctionCall();  // nothing when no function name stands here
  Real Power(Real x, Real y);
  Real ExpOfProduct(Real y, Real logarithm);
  static Real Factorial(Real x);

  // A failed step gives 0 and clears Valid; the evaluation goes on.
  Real Fail() {
    Valid = false;
    return Real();
  }
  // Runs one Real operation on fault-free status: a result beyond the largest Real is a failed
  // step, like a division by zero, never a saturated value.
  template <typename Operation>
  Real Checked(Operation operation) {
    const RealFaultScope faults;
    Real result = operation();
    return faults.Any() ? Fail() : result;
  }

  std::string Text;
  std::size_t ScanPosition = 0;  // 1-based index of CurrentChar in Text
  char CurrentChar = kEndMarker;
  bool Valid = true;
  int NestingDepth = 0;  // open parentheses and function calls around the scan
};

}  // namespace traccia
