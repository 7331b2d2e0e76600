// SPDX-License-Identifier: GPL-2.0-or-later
// The arithmetic grammar, one member per level; each level returns with CurrentChar on the
// first character it did not consume, and values are computed as the text is scanned.
#include <algorithm>
#include <cstdint>
#include <numbers>

#include "real/real_text.h"
#include "evaluator/evaluation_state.h"

namespace traccia {

namespace {
// Beyond 128 ln 2 the exponential exceeds every Real, so it is not even computed.
const Real kLargestExpArgument = Real::FromLongDouble(128 * std::numbers::ln2_v<long double>);
// A negative base needs the nearest integer of its exponent as a 32-bit integer.
const Real kRoundableLimit = Real::FromInt(int64_t{1} << 32);
}  // namespace

// expression = term { ('+' | '-') term }
Real EvaluationState::ParseExpression() {
  Real value = ParseTerm();
  while (CurrentChar == '+' || CurrentChar == '-') {
    const char op = CurrentChar;
    const std::size_t at = ScanPosition;
    NextChar();
    const Real term = ParseTerm();
    value = Checked(at, [&] { return op == '+' ? value + term : value - term; });
  }
  return value;
}

// term = power { ('*' | '/') power }
Real EvaluationState::ParseTerm() {
  Real value = ParsePower();
  while (CurrentChar == '*' || CurrentChar == '/') {
    const char op = CurrentChar;
    const std::size_t at = ScanPosition;
    NextChar();
    const Real operand = ParsePower();
    if (op == '*') {
      value = Checked(at, [&] { return value * operand; });
    } else if (operand.IsZero()) {
      value = Fail(FaultKind::kDivisionByZero, at);
    } else {
      value = Checked(at, [&] { return value / operand; });
    }
  }
  return value;
}

// power = signed-factor { '^' signed-factor }, grouped from the left
Real EvaluationState::ParsePower() {
  Real base = ParseSignedFactor();
  while (CurrentChar == '^') {
    const std::size_t at = ScanPosition;
    NextChar();
    const Real exponent = ParseSignedFactor();
    base = Power(base, exponent, at);
  }
  return base;
}

// x^y as e^(y ln |x|); 0^y is 0 for every y; a negative base takes its sign from the parity
// of the integer nearest to y, and a negative odd one fails.
Real EvaluationState::Power(Real x, Real y, std::size_t position) {
  if (x.IsZero()) return Real();
  if (!x.IsNegative()) return ExpOfProduct(y, Ln(x), position);
  if (Abs(y) > kRoundableLimit) return Fail(FaultKind::kNegativeHugePower, position);
  const int64_t nearest = Round(y);
  if (nearest < INT32_MIN || nearest > INT32_MAX) return Fail(FaultKind::kNegativeHugePower, position);
  const int32_t n = static_cast<int32_t>(nearest);
  const int32_t r = n % 2;
  if (r == -1) return Fail(FaultKind::kNegativeOddPower, position);
  const Real magnitude = ExpOfProduct(y, Ln(-x), position);
  return r == 0 ? magnitude : -magnitude;
}

// e^(y * logarithm); a product or a result beyond the largest Real fails.
Real EvaluationState::ExpOfProduct(Real y, Real logarithm, std::size_t position) {
  Real exponent;
  {
    const RealFaultScope faults;
    exponent = y * logarithm;
    if (faults.Any()) return Fail(FaultKind::kOverflow, position);
  }
  if (exponent > kLargestExpArgument) return Fail(FaultKind::kOverflow, position);
  return Checked(position, [&] { return Exp(exponent); });
}

// signed-factor = { '-' } primary; the signs are counted, not recursed on
Real EvaluationState::ParseSignedFactor() {
  bool negative = false;
  while (CurrentChar == '-') {
    negative = !negative;
    NextChar();
  }
  const Real value = ParsePrimary();
  return negative ? -value : value;
}

// primary = number | parenthesised | function-call; a missing one fails
Real EvaluationState::ParsePrimary() {
  if (AtNumberChar()) return ParseNumber();
  const NestingLevel level(NestingDepth);
  // Too deep: consume nothing more, so that the scan unwinds.
  if (level.TooDeep()) return Fail(FaultKind::kTooDeep, ScanPosition);
  if (CurrentChar == '(') return ParseParenthesised();
  if (const std::optional<Real> value = ParseFunctionCall()) return *value;
  if (CurrentChar == kEndMarker) return Fail(FaultKind::kMissingOperand, ScanPosition);
  if (CurrentChar >= 'A' && CurrentChar <= 'Z') return Fail(FaultKind::kUnknownName, ScanPosition);
  return Fail(FaultKind::kUnexpectedCharacter, ScanPosition);
}

// number = { digit | '.' } [ 'E' any-char { digit | '.' } ], read by ParseReal
Real EvaluationState::ParseNumber() {
  const std::size_t start = ScanPosition;
  while (AtNumberChar()) NextChar();
  if (CurrentChar == 'E') {
    NextChar();
    NextChar();  // the exponent's sign, whatever character stands there
    while (AtNumberChar()) NextChar();
  }
  const std::size_t end = std::min(ScanPosition - 1, Text.size());
  const ParsedReal parsed = ParseReal(std::string_view(Text).substr(start - 1, end - start + 1));
  return parsed.position == 0 ? parsed.value : Fail(FaultKind::kBadNumber, start);
}

// parenthesised = '(' expression [ ')' ]; a missing ')' is not reported
Real EvaluationState::ParseParenthesised() {
  NextChar();
  const Real value = ParseExpression();
  if (CurrentChar == ')') NextChar();
  return value;
}

}  // namespace traccia
