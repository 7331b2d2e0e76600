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

// One evaluation: the prepared text, the scan over it, the two flags and the first fault.
// Every step of the grammar is a member, so all of them see and change the same state.
class EvaluationState {
 public:
  // One built-in function: its name, its number (its place in the table, from 1) and its value
  // at v, which may clear Valid (through OutsideDomain).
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
  // One level of parentheses or of a function call around the scan, for as long as it lives:
  // the grammar's one recursive entry (ParsePrimary) holds one, so no text, however deep, can
  // exhaust the stack.
  class NestingLevel {
   public:
    explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
    ~NestingLevel() { --depth_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool TooDeep() const { return depth_ > kMaxNesting; }

   private:
    int& depth_;
  };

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
  Real Power(Real x, Real y, std::size_t position);
  Real ExpOfProduct(Real y, Real logarithm, std::size_t position);
  std::size_t SourcePosition(std::size_t position) const;
  static Real Factorial(Real x);

  // A failed step gives 0 and clears Valid; the evaluation goes on. The first one is the
  // fault reported, at position (in Text).
  Real Fail(FaultKind kind, std::size_t position) {
    Valid = false;
    if (FirstFault.kind == FaultKind::kNone) {
      FirstFault.kind = kind;
      FirstFault.position = position;
    }
    return Real();
  }
  // The failure of the function being applied (Calling) at its argument.
  Real OutsideDomain() {
    if (FirstFault.kind == FaultKind::kNone) {
      FirstFault.function = Calling.function->name;
      FirstFault.argument = Calling.argument;
    }
    return Fail(FaultKind::kDomain, Calling.position);
  }
  // Runs one Real operation on fault-free status: a result beyond the largest Real is a failed
  // step, like a division by zero, never a saturated value.
  template <typename Operation>
  Real Checked(std::size_t position, Operation operation) {
    const RealFaultScope faults;
    Real result = operation();
    return faults.Any() ? Fail(FaultKind::kOverflow, position) : result;
  }

  std::string_view Source;  // the text as given, for the positions of faults
  std::string Text;
  std::size_t ScanPosition = 0;  // 1-based index of CurrentChar in Text
  char CurrentChar = kEndMarker;
  bool Valid = true;
  Fault FirstFault;  // its position in Text until Run maps it to Source
  int NestingDepth = 0;  // open parentheses and function calls around the scan
  struct {
    const BuiltInFunction* function = nullptr;
    std::size_t position = 0;
    Real argument;
  } Calling;  // the function being applied, for OutsideDomain
};

}  // namespace traccia
