// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "evaluator/evaluation_state.h"
#include "real/real_text.h"
#include "support/evaluation_testing.h"

namespace traccia {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kNear = 1e-10L;

const EvaluationCase kFunctions[] = {
    {"SQRT(9)", 3, false, true},
    {"SQR(9)", 81, false, true},
    {"sin(2)", std::sin(2.0L), false, true, kNear},
    {"Sin(2)", std::sin(2.0L), false, true, kNear},
    {"SIN2", std::sin(2.0L), false, true, kNear},
    {"SIN2*3", 3 * std::sin(2.0L), false, true, kNear},
    {"SIN(2)^2", std::sin(2.0L) * std::sin(2.0L), false, true, kNear},
    {"SIN(1)^2", std::sin(1.0L) * std::sin(1.0L), false, true, kNear},
    {"SIN(COS(0))", std::sin(1.0L), false, true, kNear},
    {"SIN(-1)", -0.8414709848078965L, false, true, kNear},
    {"SIN(-1.500E+00)", std::sin(-1.5L), false, true, kNear},
    {"COS(0)", 1, false, true},
    {"TAN(0)", 0, false, true},
    {"TAN(1)", std::tan(1.0L), false, true, kNear},
    {"ARCTAN(1)", kPi / 4, false, true, kNear},
    {"ARCSIN(1)", kPi / 2, false, true},
    {"ARCSIN(-1)", -kPi / 2, false, true},
    {"ARCCOS(1)", 0, false, true},
    {"ARCCOS(-1)", kPi, false, true},
    {"ARCSIN(0.5)", 0.5235987756L, false, true, kNear},
    {"ARCCOS(0.5)", kPi / 3, false, true, kNear},
    {"ARCSIN(1.0001)", 0, false, false},
    {"ARCCOS(-1.5)", 0, false, false},
    {"LN(1)", 0, false, true},
    {"LN(EXP(2))", 2, false, true, kNear},
    {"LN(0)", 0, false, false},
    {"LN(-2)", 0, false, false},
    {"SQRT(0)", 0, false, true},
    {"SQRT(-4)", 0, false, false},
    {"SQRT(-4)+1", 1, false, false},
    {"EXP(10)", 22026.465794806718L, false, true, kNear},
    {"EXP(10.01)", 1e7, false, true},
    {"EXP(-10)", 4.5399929762484852e-5L, false, true, kNear},
    {"EXP(-10.01)", 1e-7L, false, true},
    {"EXP(1E30)", 1e7, false, true},
    {"CUBICRT(-8)", -2, false, true, kNear},
    {"CUBICRT(27)", 3, false, true, kNear},
    {"CUBICRT(0)", 0, false, true},
    {"FACT(5)", 120, false, true},
    {"FACT(5.9)", 120, false, true},
    {"FACT(0.5)", 1, false, true},
    {"FACT(1)", 1, false, true},
    {"FACT(33)", 8.68331761881188649551819440128e36L, false, true, kNear},
    {"FACT(33.99)", 8.68331761881188649551819440128e36L, false, true, kNear},
    {"FACT(0)", 0, false, false},
    {"FACT(-3)", 0, false, false},
    {"ABS(-0.5)", 0.5, false, true},
    {"ABS-0.5", -0.5, false, false},  // the argument is missing; '-' is a subtraction
    {"SIN-1", -1, false, false},
    {"SIN-1.500E+00", -1.5, false, false},
    {"FOO(2)", 0, true, false},
    {"SINH(1)", 0, true, false},
    {"SQRT(LN(0))", 0, false, false},
    {"SQRT(4)(", 2, true, true},
};

// Beyond the largest Real: 0 and Valid cleared, the evaluation going on.
const EvaluationCase kFunctionsBeyondRange[] = {
    {"SQR(1E19)", 1e38, false, true, kNear},
    {"SQR(1.4E19)", 0, false, false},
    {"SQR(SQR(1E10))+5", 5, false, false},
    {"FACT(34)", 0, false, false},
    {"FACT(1E30)", 0, false, false},
    {"FACT(1E30)+1", 1, false, false},
    {"EXP(10)*1E38", 0, false, false},
};

TEST(ParseFunctionCall, Functions) {
  for (const EvaluationCase& c : kFunctions) ExpectEvaluation(c);
}

TEST(ParseFunctionCall, ResultsBeyondRangeFail) {
  for (const EvaluationCase& c : kFunctionsBeyondRange) ExpectEvaluation(c);
}

Real Parsed(const char* text) { return ParseReal(text).value; }
Real ArcSinFormula(Real v) { return ArcTan(v / Sqrt(Real::FromInt(1) - v * v)); }
Real CubicRootFormula(Real v) { return Exp(Ln(v) / Real::FromInt(3)); }
const Real kHalfPi = Real::FromLongDouble(kPi / 2);

// Each value is formed by the Real operations of the function's definition, in their order; a
// direct library call (asinl, acosl, tanl, cbrtl) differs from every one of them in the last bits.
const FormulaCase kFunctionFormulas[] = {
    {"ARCSIN(-0.6)", [] { return ArcSinFormula(-Parsed("0.6")); }},
    {"ARCSIN(0.123)", [] { return ArcSinFormula(Parsed("0.123")); }},
    {"ARCCOS(0.7)", [] { return kHalfPi - ArcSinFormula(Parsed("0.7")); }},
    {"ARCCOS(0.9)", [] { return kHalfPi - ArcSinFormula(Parsed("0.9")); }},
    {"TAN(0.7)", [] { return Sin(Parsed("0.7")) / Cos(Parsed("0.7")); }},
    {"TAN(-0.6)", [] { return Sin(-Parsed("0.6")) / Cos(-Parsed("0.6")); }},
    {"CUBICRT(8)", [] { return CubicRootFormula(Real::FromInt(8)); }},
    {"CUBICRT(-1000)", [] { return -CubicRootFormula(Real::FromInt(1000)); }},
};

TEST(ParseFunctionCall, ValuesFollowTheDefiningFormulas) {
  for (const FormulaCase& c : kFunctionFormulas) ExpectFormula(c);
}

// Each product is rounded, so the order of the factors shows in the last bits.
TEST(ParseFunctionCall, FactorialMultipliesFromTheSmallestFactorUp) {
  Real upward = Real::FromInt(1);
  Real downward = Real::FromInt(1);
  for (int k = 1; k <= 33; ++k) upward = upward * Real::FromInt(k);
  for (int k = 33; k >= 1; --k) downward = downward * Real::FromInt(k);
  ASSERT_NE(upward, downward);
  EXPECT_EQ(EvaluateExpression("FACT(33)").value, upward);
}

// Names are tried in table order and the first that matches is taken, so a name that begins
// a later one would hide it (SIN before a SINH): each must come after every name it begins.
// No name holds a W, which the sampler replaces throughout the text.
TEST(FunctionNames, NoNameHidesALaterOne) {
  const auto& table = EvaluationState::FunctionNames;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].code, static_cast<int>(i) + 1) << table[i].name;
    EXPECT_EQ(table[i].name.find('W'), std::string_view::npos) << table[i].name;
    EXPECT_NE(table[i].apply, nullptr) << table[i].name;
    for (std::size_t later = i + 1; later < table.size(); ++later) {
      EXPECT_FALSE(table[later].name.starts_with(table[i].name)) << table[i].name << " hides " << table[later].name;
    }
  }
}

}  // namespace
}  // namespace traccia
