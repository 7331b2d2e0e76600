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

// function-call = name primary; names are compared at the scan position only, in table order
std::optional<Real> EvaluationState::ParseFunctionCall() {
  if (ScanPosition > Text.size()) return std::nullopt;
  const std::string_view rest = std::string_view(Text).substr(ScanPosition - 1);
  for (std::size_t i = 0; i < FunctionNames.size(); ++i) {
    const std::string_view name = FunctionNames[i];
    if (rest.substr(0, name.size()) != name) continue;
    ScanPosition += name.size() - 1;
    NextChar();
    ++NestingDepth;
    const Real argument = ParsePrimary();
    --NestingDepth;
    return ApplyFunction(static_cast<FunctionIndex>(i), argument);
  }
  return std::nullopt;
}

// The value of one function at v; a domain failure gives 0 and clears Valid.
Real EvaluationState::ApplyFunction(FunctionIndex function, Real v) {
  const Real zero;
  switch (function) {
    case kAbs:
      return Abs(v);
    case kSqrt:
      return v < zero ? Fail() : Sqrt(v);
    case kCubicRt:
      if (v.IsZero()) return zero;
      return v > zero ? Exp(Ln(v) / kThree) : -Exp(Ln(-v) / kThree);
    case kSqr:
      return Checked([&] { return v * v; });
    case kSin:
      return Sin(v);
    case kCos:
      return Cos(v);
    case kTan: {
      const Real cosine = Cos(v);
      if (cosine.IsZero()) return Fail();
      return Checked([&] { return Sin(v) / cosine; });
    }
    case kArcTan:
      return ArcTan(v);
    case kArcSin:
      if (Abs(v) < kOne) return ArcTan(v / Sqrt(kOne - v * v));
      if (v == kOne) return kHalfPi;
      if (v == kMinusOne) return kMinusHalfPi;
      return Fail();
    case kArcCos:
      if (Abs(v) < kOne) return kHalfPi - ArcTan(v / Sqrt(kOne - v * v));
      if (v == kOne) return zero;
      if (v == kMinusOne) return kPi;
      return Fail();
    case kLn:
      return v > zero ? Ln(v) : Fail();
    case kExp:
      if (v > kTen) return kExpAboveTen;
      if (v < kMinusTen) return kExpBelowMinusTen;
      return Exp(v);
    case kFact: {
      if (v <= zero) return Fail();
      const Real n = Trunc(v);
      // Refused before any recursion: the product would exceed the largest Real.
      if (n >= kFirstTooLargeFactorial) return Fail();
      return Factorial(n);
    }
  }
  return Fail();
}

// 1 x 1 x 2 x ... x x, from the smallest factor upward, one call per factor.
Real EvaluationState::Factorial(Real x) {
  if (x <= Real()) return kOne;
  return Factorial(x - kOne) * x;
}

}  // namespace traccia
