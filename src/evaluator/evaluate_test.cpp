// SPDX-License-Identifier: GPL-2.0-or-later
#include "evaluator/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/evaluation_testing.h"

namespace traccia {
namespace {

// The columns are the text, the expected value, Unconsumed and Valid; a fifth, where present, is a
// tolerance for a row with a power. In "+.5" the point is not in front when the '0' would be
// added, so the prepared text is ".5", which must still read as a number.
const EvaluationCase kTextPreparation[] = {
    {"  2 + 3 ", 5, false, true},
    {"sin(0)", 0, false, true},
    {".5", 0.5, false, true},
    {".", 0, false, true},
    {"+3", 3, false, true},
    {"+-3", -3, false, true},
    {"+.5", 0.5, false, true},
    {"++3", 3, false, false},  // only one '+' goes; the second stands where a primary is due
    {"1 000", 1000, false, true},
    {"1e5", 100000, false, true},
    {"2)", 2, true, true},
    {"3#4", 3, true, true},
    {"1/0", 0, false, false},
    {"1/0+5", 5, false, false},
    {"1\r+2", 1, false, true},  // a carriage return ends the scan like the end of the text
    {"2\t+3", 2, true, true},   // a tab is not a blank
    {"\x87", 0, true, false},   // only a to z are upper-cased: not a name
};

// Powers group from the left, so 2^3^2 is 8^2 = 64, and a sign binds tighter than '^', so -2^2 is
// 4. For a negative base the rounded exponent decides the sign: 2.4 rounds to 2 and gives a
// positive result, 2.5 rounds to 3 and a negative one. A ')' may be missing at the end of the
// text, but another character in its place stops the scan.
const EvaluationCase kGrammar[] = {
    {"2+3*4", 14, false, true},
    {"(2+3)*4", 20, false, true},
    {"10-4-3", 3, false, true},
    {"8/2/2", 2, false, true},
    {"2^3^2", 64, false, true, 1e-10},
    {"-2^2", 4, false, true, 1e-10},
    {"2^-1", 0.5, false, true, 1e-10},
    {"2^-2^2", 0.0625, false, true, 1e-10},
    {"6/-2", -3, false, true},
    {"6/2^2", 1.5, false, true, 1e-10},
    {"2--3", 5, false, true},
    {"2*-3", -6, false, true},
    {"-2*3", -6, false, true},
    {"2*-1.500E+00", -3, false, true},
    {"2^-1.500E+00", 0.35355339059327376, false, true, 1e-10},
    {"(-2)^3", -8, false, true, 1e-10},
    {"(-2)^-2", 0.25, false, true, 1e-10},
    {"(-2)^-1", 0, false, false},
    {"(-2)^-3", 0, false, false},
    {"(-2)^-1+5", 5, false, false},
    {"(-2)^2.4", 5.2780316430915770, false, true, 1e-10},
    {"(-2)^2.5", -5.6568542494923802, false, true, 1e-10},
    {"(-2)^-2.5", 0, false, false},  // -2.5 rounds away from zero to -3
    {"-8^(1/3)", 2, false, true, 1e-10},
    {"0^0", 0, false, true},
    {"0^-1", 0, false, true},
    {"1/0*5", 0, false, false},
    {"1E5", 100000, false, true},
    {"1E5+2", 100002, false, true},
    {"2.5E-3", 0.0025, false, true},
    {"1.5E+10", 1.5e10, false, true},
    {"1E-30*1E-30", 0, false, true},
    {"(1+2", 3, false, true},
    {"(1+2]", 3, true, true},
    {"((1+2)*3", 9, false, true},
};

// A missing primary gives 0 and clears Valid.
const EvaluationCase kMissingPrimary[] = {
    {"", 0, false, false},
    {"   ", 0, false, false},
    {"2+", 2, false, false},
    {"2*", 0, false, false},
    {"SIN", 0, false, false},
    {"2*+3", 3, false, false},
    {"SIN-1", -1, false, false},
    {"()", 0, false, false},
    {"2*PI", 0, true, false},
    {"(", 0, false, false},
    {"-", 0, false, false},
    {"2^", 1, false, false},
    {")", 0, true, false},
};

// The unary minus repeats, each one negating.
const EvaluationCase kRepeatedMinus[] = {
    {"--1.500E+00", 1.5, false, true},
    {"---2", -2, false, true},
    {"2---3", -1, false, true},
    {"--1.500E+00^2", 2.25, false, true, 1e-10},
    {"-0", 0, false, true},
};

// A number text that ParseReal rejects gives 0 and clears Valid.
const EvaluationCase kRejectedNumber[] = {
    {"1.2.3", 0, false, false},
    {"2EX", 0, false, false},
    {"2E", 0, false, false},
    {"1E+", 0, false, false},
    {"1E39", 0, false, false},
    {"1.2.3+4", 4, false, false},
};

// A result beyond the largest Real gives 0 and clears Valid; the evaluation goes on.
const EvaluationCase kBeyondRange[] = {
    {"1E38+1E38", 0, false, false},
    {"-1E38-1E38", 0, false, false},
    {"1E38*10", 0, false, false},
    {"1E38*10+5", 5, false, false},
    {"1E38/1E-38", 0, false, false},
    {"1E38*1E38*1E-38", 0, false, false},
    {"10^38", 1e38, false, true, 1e-10},
    {"10^39", 0, false, false},       // y ln x is about 89.8
    {"2^127.9", 0, false, false},     // y ln x below 88.72 but e^(y ln x) out of range
    {"1E38^1E38", 0, false, false},   // y ln x itself out of range
    {"1E38^-1E38", 0, false, false},
    {"2^-1E38", 0, false, true},      // below the smallest Real: 0 silently
    {"(-2)^3E9", 0, false, false},
    {"(-1)^2147483647", -1, false, true},
    {"(-1)^-2147483648", 1, false, true},
    {"(-1)^2147483648", 0, false, false},
    {"(-1)^-2147483649", 0, false, false},
    {"(-1)^1E38", 0, false, false},
};

// Built from the same Real operations the evaluator is expected to use, so that rounding agrees
// too. x must be positive; the cases with a negative base pass its magnitude and negate the result
// for an odd power.
Real PowerFormula(Real x, Real y) { return Exp(y * Ln(x)); }

// A power is e^(y ln |x|), never the exact power: 2^3 is not quite 8.
const FormulaCase kPowerFormulas[] = {
    {"2^3", [] { return PowerFormula(Real::FromInt(2), Real::FromInt(3)); }},
    {"5^2", [] { return PowerFormula(Real::FromInt(5), Real::FromInt(2)); }},
    {"10^3", [] { return PowerFormula(Real::FromInt(10), Real::FromInt(3)); }},
    {"(-2)^3", [] { return -PowerFormula(Real::FromInt(2), Real::FromInt(3)); }},
    {"(-2)^10", [] { return PowerFormula(Real::FromInt(2), Real::FromInt(10)); }},
};

TEST(EvaluateExpression, PowersFollowTheFormula) {
  for (const FormulaCase& c : kPowerFormulas) {
    ExpectFormula(c);
    // Proves that the case can tell the formula from an exact power: if the formula happened to
    // give a whole number, both would pass.
    EXPECT_NE(c.value(), Real::FromLongDouble(std::round(c.value().ToLongDouble()))) << c.text;
  }
}

// Takes a half-open range, so tables of different lengths share one loop.
void ExpectCases(const EvaluationCase* begin, const EvaluationCase* end) {
  for (const EvaluationCase* c = begin; c != end; ++c) ExpectEvaluation(*c);
}

TEST(EvaluateExpression, TextPreparation) { ExpectCases(std::begin(kTextPreparation), std::end(kTextPreparation)); }
TEST(EvaluateExpression, Grammar) { ExpectCases(std::begin(kGrammar), std::end(kGrammar)); }
// The missing operand counts as 0 and the evaluation goes on: "2^" is e^(0 ln 2) = 1, and "2*+3"
// is 2*0, then +3. In "2*PI" the scan stays at the P, which also sets Unconsumed.
TEST(EvaluateExpression, MissingPrimaryFails) { ExpectCases(std::begin(kMissingPrimary), std::end(kMissingPrimary)); }
// In "2---3" the first sign subtracts and the other two cancel, giving 2-3 = -1.
TEST(EvaluateExpression, UnaryMinusRepeats) { ExpectCases(std::begin(kRepeatedMinus), std::end(kRepeatedMinus)); }
// A rejected number is still consumed whole, so "1.2.3+4" goes on as 0+4.
TEST(EvaluateExpression, RejectedNumberFails) { ExpectCases(std::begin(kRejectedNumber), std::end(kRejectedNumber)); }
// An overflow is replaced by 0 at once: 1E38*1E38*1E-38 stays 0 although the full product would
// fit. The powers of -1 stand on both sides of the signed 32-bit limits, within which the exponent
// can be rounded to find its parity.
TEST(EvaluateExpression, BeyondRangeFails) { ExpectCases(std::begin(kBeyondRange), std::end(kBeyondRange)); }

TEST(EvaluateExpression, AMillionMinusSignsNeedNoStack) {
  // An even number of signs cancels out; handling each sign by recursion would need a million
  // stack frames.
  ExpectEvaluation({std::string(1000000, '-') + "2", 2, false, true});
  // The first sign is the subtraction and the remaining million cancel, so this is 1-2.
  ExpectEvaluation({"1" + std::string(1000001, '-') + "2", -1, false, true});
}

TEST(EvaluateExpression, LongTextsAreNotCut) {
  std::string sum = "1";
  for (int i = 1; i < 50000; ++i) sum += "+1";  // 99,999 characters
  ExpectEvaluation({sum, 50000, false, true});
  // Characters past the 255th still count, also after a '0' was put before a leading '.'.
  std::string tail = ".5";
  while (tail.size() < 300) tail += "+0";
  // The three endings show that the far end of the text is really read: a last term changes the
  // value, a lone '+' clears Valid and a stray ')' sets Unconsumed.
  ExpectEvaluation({tail + "+7", 7.5, false, true});
  ExpectEvaluation({tail + "+", 0.5, false, false});
  ExpectEvaluation({tail + ")", 0.5, true, true});
}

// An empty close suits function names, which take an argument without parentheses: "ABS" twice
// around "1" gives "ABSABS1".
std::string Nested(const std::string& open, int depth, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(EvaluateExpression, NestingUpToAThousandLevels) {
  ExpectEvaluation({Nested("(", 1000, "1", ")"), 1, false, true});
  // The innermost ABS finds no primary at the '-' and takes 0; the minus then subtracts at the
  // outermost level, giving 0-1 = -1 with Valid cleared.
  ExpectEvaluation({Nested("ABS", 1000, "-1", ""), -1, false, false});  // an argument is a primary
  // Parentheses and calls share one count: 999 calls and one parenthesis make 1000, as do the 500
  // pairs below.
  ExpectEvaluation({Nested("ABS", 999, "(-1)", ""), 1, false, true});
  ExpectEvaluation({Nested("(ABS", 500, "1", ")"), 1, false, true});
  // The parenthesis around the 3 is the thousandth level.
  ExpectEvaluation({Nested("(", 999, "2*(3)", ")"), 6, false, true});
}

TEST(EvaluateExpression, DeeperNestingFailsWithoutExhaustingTheStack) {
  // One level too many gives 0, clears Valid and leaves the rest of the text unconsumed.
  ExpectEvaluation({Nested("(", 1001, "1", ")"), 0, true, false});
  ExpectEvaluation({Nested("ABS", 1001, "1", ""), 0, true, false});
  ExpectEvaluation({Nested("(ABS", 501, "1", ")"), 0, true, false});
  // The limit is passed only at the inner "(1)", level 1001, and the whole result is still 0.
  ExpectEvaluation({Nested("(", 1000, "(1)+(2)", ")"), 0, true, false});
  ExpectEvaluation({std::string(1000000, '('), 0, true, false});
  ExpectEvaluation({Nested("SIN", 300000, "0", ""), 0, true, false});
}

// The first fault is recorded beside the flags, at its character of the text as given: blanks
// counted, the '0' put before a leading point and the leading '+' dropped undone.
TEST(EvaluateExpression, TheFirstFaultAndItsPosition) {
  struct Case {
    const char* text;
    FaultKind kind;
    std::size_t position;
    const char* described;
  };
  // A fault of an operator is placed at its sign, one of a function at the first letter of its
  // name. In " .5/0" the '/' is fourth in the prepared "0.5/0"; without the added '0' it is the
  // third non-blank, which is character 4 of the source. In "+ 1/0" it is second once the '+' is
  // dropped, hence third among the non-blanks, again character 4.
  const Case cases[] = {
      {"2+3*4", FaultKind::kNone, 0, "no fault"},
      {"PI*2", FaultKind::kUnknownName, 1, "unknown name 'PI' at character 1"},
      {"2 * p i", FaultKind::kUnknownName, 5, "unknown name 'PI' at character 5"},
      {"sin(2]", FaultKind::kUnexpectedCharacter, 6, "']' at character 6"},
      {"2)", FaultKind::kUnexpectedCharacter, 2, "')' at character 2"},
      {"2\t+3", FaultKind::kUnexpectedCharacter, 2, "'\\x09' at character 2"},
      {"2*", FaultKind::kMissingOperand, 3, "the text ends where a number, a name or '(' is needed"},
      {"1.2.3+1", FaultKind::kBadNumber, 1, "a malformed number at character 1"},
      {" .5/0", FaultKind::kDivisionByZero, 4, "division by zero"},
      {"+ 1/0", FaultKind::kDivisionByZero, 4, "division by zero"},
      {"1/0+sqrt(-1)", FaultKind::kDivisionByZero, 2, "division by zero"},  // the first of two
      {"sqrt(-1)+1/0", FaultKind::kDomain, 1, "SQRT of -1.000E+00"},
      {"2+ln(0)", FaultKind::kDomain, 3, "LN of 0.000E+00"},
      {"arccos(2)", FaultKind::kDomain, 1, "ARCCOS of 2.000E+00"},
      {"fact(34)", FaultKind::kDomain, 1, "FACT of 3.400E+01"},
      {"tan(0)*sqr(1E20)", FaultKind::kOverflow, 8, "a result beyond the largest number"},
      {"1E38*10", FaultKind::kOverflow, 5, "a result beyond the largest number"},
      {"2^200", FaultKind::kOverflow, 2, "a result beyond the largest number"},
      {"(-2)^-1", FaultKind::kNegativeOddPower, 5, "a negative base to a negative odd power"},
      {"(-2)^1E10", FaultKind::kNegativeHugePower, 5, "a negative base to a power too large to round"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Evaluation evaluation = EvaluateExpression(c.text);
    EXPECT_EQ(evaluation.fault.kind, c.kind);
    EXPECT_EQ(evaluation.fault.kind == FaultKind::kNone, !evaluation.Unconsumed && evaluation.Valid);
    // Without a fault the position means nothing, so it is not compared.
    if (c.kind != FaultKind::kNone) {
      EXPECT_EQ(evaluation.fault.position, c.position);
    }
    EXPECT_EQ(DescribeFault(evaluation.fault, c.text), c.described);
  }
  EXPECT_EQ(EvaluateExpression(Nested("(", 1001, "1", ")")).fault.kind, FaultKind::kTooDeep);
  // The text has no blanks, so the parenthesis that opens level 1001 is also character 1001.
  EXPECT_EQ(EvaluateExpression(Nested("(", 1001, "1", ")")).fault.position, 1001u);
}

// The evaluation neither sees nor changes the caller's own fault status.
TEST(EvaluateExpression, StaleRealFaultsOfTheCallerDoNotFailTheEvaluation) {
  // Leaves the overflow flag set in the thread's fault status before any evaluation runs.
  const Real overflowed = Real::Largest() * Real::FromInt(2);
  ASSERT_EQ(RealFaults(), unsigned{kRealOverflow});
  ExpectEvaluation({"2+3*4", 14, false, true});
  // Both terms fault and count as 0. The division by zero must not show up in the status compared
  // next, which has to hold the earlier overflow alone.
  ExpectEvaluation({"1/0+1E38*10", 0, false, false});
  EXPECT_EQ(RealFaults(), unsigned{kRealOverflow}) << overflowed.ToLongDouble();
  // The status outlives this test, so it is cleared for whatever runs next on the thread.
  ClearRealFaults();
}

}  // namespace
}  // namespace traccia
