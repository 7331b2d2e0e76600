// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in functions: a name of FunctionNames followed by exactly one primary.
#include <numbers>

#include "evaluator/evaluation_state.h"

namespace traccia {

namespace {
const Real kOne = Real::FromInt(1);
const Real kMinusOne = Real::FromInt(-1);
const Real kThree = Real::FromInt(3);
const Real kTen = Real::FromInt(10);
const Real kMinusTen = Real::FromInt(-10);
const Real kPi = Real::FromLongDouble(std::numbers::pi_v<long double>);
const Real kHalfPi = Real::FromLongDouble(std::numbers::pi_v<long double> / 2);
const Real kMinusHalfPi = -kHalfPi;
// EXP's values beyond +-10, kept as the program has always given them.
const Real kExpAboveTen = Real::FromInt(10000000);
const Real kExpBelowMinusTen = kOne / kExpAboveTen;
// 33! is the largest factorial below the largest Real.
const Real kFirstTooLargeFactorial = Real::FromInt(34);
}  // namespace

// The table is a member, so that each function's value may fail as the grammar's steps do.
const std::array<EvaluationState::BuiltInFunction, 13> EvaluationState::FunctionNames = {{
    {"ABS", 1, [](EvaluationState&, Real v) { return Abs(v); }},
    {"SQRT", 2, [](EvaluationState& state, Real v) { return v < Real() ? state.OutsideDomain() : Sqrt(v); }},
    {"CUBICRT", 3,
     [](EvaluationState&, Real v) {
       if (v.IsZero()) return Real();
       return v > Real() ? Exp(Ln(v) / kThree) : -Exp(Ln(-v) / kThree);
     }},
    {"SQR", 4,
     [](EvaluationState& state, Real v) { return state.Checked(state.Calling.position, [&] { return v * v; }); }},
    {"SIN", 5, [](EvaluationState&, Real v) { return Sin(v); }},
    {"COS", 6, [](EvaluationState&, Real v) { return Cos(v); }},
    {"TAN", 7,
     [](EvaluationState& state, Real v) {
       const Real cosine = Cos(v);
       if (cosine.IsZero()) return state.OutsideDomain();
       return state.Checked(state.Calling.position, [&] { return Sin(v) / cosine; });
     }},
    {"ARCTAN", 8, [](EvaluationState&, Real v) { return ArcTan(v); }},
    {"ARCSIN", 9,
     [](EvaluationState& state, Real v) {
       if (Abs(v) < kOne) return ArcTan(v / Sqrt(kOne - v * v));
       if (v == kOne) return kHalfPi;
       if (v == kMinusOne) return kMinusHalfPi;
       return state.OutsideDomain();
     }},
    {"ARCCOS", 10,
     [](EvaluationState& state, Real v) {
       if (Abs(v) < kOne) return kHalfPi - ArcTan(v / Sqrt(kOne - v * v));
       if (v == kOne) return Real();
       if (v == kMinusOne) return kPi;
       return state.OutsideDomain();
     }},
    {"LN", 11, [](EvaluationState& state, Real v) { return v > Real() ? Ln(v) : state.OutsideDomain(); }},
    {"EXP", 12,
     [](EvaluationState&, Real v) {
       if (v > kTen) return kExpAboveTen;
       if (v < kMinusTen) return kExpBelowMinusTen;
       return Exp(v);
     }},
    {"FACT", 13,
     [](EvaluationState& state, Real v) {
       if (v <= Real()) return state.OutsideDomain();
       const Real n = Trunc(v);
       // Refused before any recursion: the product would exceed the largest Real.
       if (n >= kFirstTooLargeFactorial) return state.OutsideDomain();
       return Factorial(n);
     }},
}};

// function-call = name primary; names are compared at the scan position only, in table order
std::optional<Real> EvaluationState::ParseFunctionCall() {
  if (ScanPosition > Text.size()) return std::nullopt;
  const std::string_view rest = std::string_view(Text).substr(ScanPosition - 1);
  for (const BuiltInFunction& function : FunctionNames) {
    if (rest.substr(0, function.name.size()) != function.name) continue;
    const std::size_t at = ScanPosition;
    ScanPosition += function.name.size() - 1;
    NextChar();
    const Real argument = ParsePrimary();
    Calling = {&function, at, argument};
    return function.apply(*this, argument);
  }
  return std::nullopt;
}

// 1 x 1 x 2 x ... x x, from the smallest factor upward, one call per factor.
Real EvaluationState::Factorial(Real x) {
  if (x <= Real()) return kOne;
  return Factorial(x - kOne) * x;
}

}  // namespace traccia
