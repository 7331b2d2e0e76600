// SPDX-License-Identifier: GPL-2.0-or-later
#include "evaluator/sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "real/real_text.h"

namespace traccia {
namespace {

// The error position from ParseReal is dropped, so the literals passed here must be well formed.
Real Number(const char* text) { return ParseReal(text).value; }

TEST(SubstituteAbscissa, EveryWReplacedAndTheInsertedTextNeverScanned) {
  struct Case {
    const char* text;
    const char* abscissa;
    const char* expected;
  };
  // In "ww" each letter is replaced separately. The row whose abscissa is itself made of w's must
  // come back with exactly ten of them: rescanning the inserted text would find new w's to
  // replace.
  const Case cases[] = {
      {"2*w", "-1.500E+00", "2*-1.500E+00"},
      {"w^2", "-1.500E+00", "-1.500E+00^2"},
      {"-w", "-1.500E+00", "--1.500E+00"},
      {"sin(w)", " 1.500E+00", "sin( 1.500E+00)"},
      {"3*W", " 1.500E+00", "3* 1.500E+00"},
      {"ww", " 1.500E+00", " 1.500E+00 1.500E+00"},
      {"w", "wwwwwwwwww", "wwwwwwwwww"},
      {"exp(1)", " 1.500E+00", "exp(1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstituteAbscissa(c.text, c.abscissa), c.expected) << c.text;
}

TEST(ComputeSamples, DomainMinusOneToOne) {
  Samples samples;
  ASSERT_EQ(ComputeSamples("w", "", false, Number("-1"), Number("1"), samples).expression, 0);
  EXPECT_NEAR(samples.SampleStep.ToDouble(), 0.01, 1e-12);
  EXPECT_EQ(samples.XSamples[0], Number("-1"));
  EXPECT_NEAR(samples.XSamples[200].ToDouble(), 1.0, 1e-11);
  EXPECT_EQ(FormatScientific(samples.XSamples[0], 10), "-1.000E+00");
  // Sample 100 is -1 + 100 * 0.01. A rounding residue there, however small, would print with its
  // own digits and exponent instead of as zero.
  EXPECT_EQ(FormatScientific(samples.XSamples[100], 10), " 0.000E+00");
  EXPECT_EQ(FormatScientific(samples.XSamples[200], 10), " 1.000E+00");
  // Each abscissa from its index, not by adding steps up.
  for (int i = 0; i < kSampleCount; ++i) {
    EXPECT_EQ(samples.XSamples[i], Number("-1") + Real::FromInt(i) * samples.SampleStep) << i;
  }
}

// XSamples keeps the full abscissa while YSamples1 comes from its formatted text, so for the
// expression w the two differ: 2.34567 is stored, but 2.346 is evaluated.
TEST(ComputeSamples, EachSampleEvaluatedAtItsFourDigitText) {
  Samples samples;
  ASSERT_EQ(ComputeSamples("w", "", false, Number("2.34567"), Number("4"), samples).expression, 0);
  EXPECT_EQ(samples.XSamples[0], Number("2.34567"));
  EXPECT_EQ(FormatScientific(samples.XSamples[0], 10), " 2.346E+00");
  EXPECT_EQ(samples.YSamples1[0], Number("2.346E+00"));

  ASSERT_EQ(ComputeSamples("3*W", "", false, Number("-1"), Number("1"), samples).expression, 0);
  // The text evaluated is 3*-1.000E+00; the minus is accepted after '*' because each operand of a
  // term may carry its own signs.
  EXPECT_EQ(samples.YSamples1[0], Number("-3"));

  ASSERT_EQ(ComputeSamples("exp(1)", "", false, Number("-1"), Number("1"), samples).expression, 0);
  // Without a w the text is the same at every sample, so the values must match exactly, with no
  // tolerance.
  for (int i = 1; i < kSampleCount; ++i) EXPECT_EQ(samples.YSamples1[i], samples.YSamples1[0]) << i;
}

TEST(ComputeSamples, StopsAtTheFirstFailedSample) {
  Samples samples;
  SampleFailure failure = ComputeSamples("sqrt(w)", "", false, Number("-1"), Number("1"), samples);
  EXPECT_EQ(failure.expression, 1);
  EXPECT_EQ(failure.sample, 0);

  // Expression 1 failing leaves expression 2 unevaluated at that sample.
  samples.YSamples2[0] = Number("42");
  failure = ComputeSamples("sqrt(w)", "w", true, Number("-1"), Number("1"), samples);
  EXPECT_EQ(failure.expression, 1);
  // SampleOne stores a value even when the evaluation fails, so 42 survives only if expression 2
  // was never evaluated.
  EXPECT_EQ(samples.YSamples2[0], Number("42"));

  // 1 - w is 0 only at the last sample, where w's text is ' 1.000E+00'.
  failure = ComputeSamples("w", "1/(1-w)", true, Number("-1"), Number("1"), samples);
  EXPECT_EQ(failure.expression, 2);
  EXPECT_EQ(failure.sample, 200);
  // Expression 1 is evaluated first, so its value at the failing sample is already stored.
  EXPECT_EQ(samples.YSamples1[200], samples.XSamples[200]);

  // The '+' has no operand after it, which clears Valid at whichever sample comes first.
  failure = ComputeSamples("w+", "", false, Number("-1"), Number("1"), samples);
  EXPECT_EQ(failure.expression, 1);
  EXPECT_EQ(failure.sample, 0);
}

TEST(ComputeSamples, ALongSubstitutedTextIsEvaluatedWhole) {
  // 26 terms of 10 characters and 25 pluses: past the 255 characters a string used to hold,
  // where the sum would have lost its last terms.
  std::string expression = "w";
  for (int i = 1; i < 26; ++i) expression += "+w";
  EXPECT_EQ(SubstituteAbscissa(expression, " 1.000E+00").size(), 285u);
  Samples samples;
  ASSERT_EQ(ComputeSamples(expression, "", false, Number("1"), Number("3"), samples).expression, 0);
  EXPECT_EQ(samples.YSamples1[0], Number("26"));
  // 26 terms of 3 give 78; each lost term would lower the sum by 3.
  EXPECT_EQ(samples.YSamples1[200], Number("78"));
}

TEST(ComputeSamples, EndsTooFarApartForTheStepFailAtTheFirstSample) {
  struct Case {
    const char* left;
    const char* right;
  };
  // The difference right - left overflows before it is divided by 200: even the closest pair, 9E37
  // apart from zero on each side, spans 1.8E38.
  const Case cases[] = {{"-1E38", "1E38"}, {"-1.7E38", "1.7E38"}, {"-9E37", "9E37"}};
  for (const Case& c : cases) {
    Samples samples;
    const SampleFailure failure = ComputeSamples("w", "w", true, Number(c.left), Number(c.right), samples);
    EXPECT_EQ(failure.expression, 1) << c.left;
    EXPECT_EQ(failure.sample, 0) << c.left;
    EXPECT_EQ(samples.XSamples[0], Number(c.left));
  }
  // The step fits, but the last abscissa rounds up beyond the largest Real.
  Samples nearTop;
  const SampleFailure failure = ComputeSamples("w", "", false, Number("5E37"), Real::Largest(), nearTop);
  EXPECT_EQ(failure.expression, 1);
  // The overflow arises at the far end, yet sample 0 is reported, because all abscissae are
  // computed before any expression is evaluated.
  EXPECT_EQ(failure.sample, 0);
  // Wide but within the range: sampled.
  Samples samples;
  // This span is 1.6E38, which still fits.
  EXPECT_EQ(ComputeSamples("w", "", false, Number("-8E37"), Number("8E37"), samples).expression, 0);
}

// The texts a student types, each at an abscissa: its value, or the fault that stops the
// sample. A w that touches a number would join it once substituted ('2w' at 1.5 reads 21.5),
// so it fails wherever the w stands beside a digit or a point, blanks between not counting.
TEST(ComputeSamples, TextsAgainstTheirValuesOrTheirFaults) {
  struct Case {
    const char* text;
    const char* w;
    long double value;        // when fault is kNone
    FaultKind fault = FaultKind::kNone;
    std::size_t position = 0;  // the fault's character in the text as typed
  };
  const Case cases[] = {
      {"2w", "1.5", 0, FaultKind::kNumberTouchesW, 2},
      {"2w", "-2", 0, FaultKind::kNumberTouchesW, 2},
      {"3 w", "1.5", 0, FaultKind::kNumberTouchesW, 3},
      {"w2", "1.5", 0, FaultKind::kNumberTouchesW, 1},
      {"sin(2w)", "1.5", 0, FaultKind::kNumberTouchesW, 6},
      {"w3+1", "1.5", 0, FaultKind::kNumberTouchesW, 1},
      {"W .5", "1.5", 0, FaultKind::kNumberTouchesW, 1},
      {"1.w", "1.5", 0, FaultKind::kNumberTouchesW, 3},
      {"w*2w", "1.5", 0, FaultKind::kNumberTouchesW, 4},
      {"2*w", "1.5", 3},
      {"w^2", "1.5", 2.25L},
      {"2^w", "3", 8},
      {"-w", "1.5", -1.5L},
      {"sin w", "1.5", 0.99749498660405445L},
      {"(w)", "-2", -2},
      {"(w", "-2", -2},
      {"1 000+w", "1", 1001},
      {"-2^2+0*w", "1", 4},
      {"(w)^2.5", "-2", -5.6568542494923802L},
      {"-8^(1/3)+0*w", "1", 2},
      {"ww", "1", 0, FaultKind::kBadNumber, 1},
      {"pi*w", "1", 0, FaultKind::kUnknownName, 1},
      {"w*sin(w]", "1", 0, FaultKind::kUnexpectedCharacter, 8},
      {"sqrt(w)", "-1", 0, FaultKind::kDomain, 1},
      {"w + 1/(w-1)", "1", 0, FaultKind::kDivisionByZero, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at w = " + c.w);
    Samples samples;
    const Real w = Number(c.w);
    const SampleFailure failure = ComputeSamples(c.text, "", false, w, w + Real::FromInt(1), samples);
    EXPECT_EQ(failure.fault.kind, c.fault);
    if (c.fault == FaultKind::kNone) {
      EXPECT_EQ(failure.expression, 0);
      EXPECT_NEAR(samples.YSamples1[0].ToDouble(), static_cast<double>(c.value), 1e-9 * std::fabs(double(c.value)));
    } else {
      EXPECT_EQ(failure.expression, 1);
      EXPECT_EQ(failure.sample, 0);
      EXPECT_EQ(failure.fault.position, c.position);
    }
  }
}

// A w that touches a number in expression 2 fails sample 0 once expression 1 was evaluated
// there, and expression 1's own failure there comes first.
TEST(ComputeSamples, ATouchingWInExpressionTwoFailsAfterExpressionOne) {
  Samples samples;
  SampleFailure failure = ComputeSamples("w", "2w", true, Number("1"), Number("2"), samples);
  EXPECT_EQ(failure.expression, 2);
  EXPECT_EQ(failure.sample, 0);
  EXPECT_EQ(samples.YSamples1[0], Number("1"));
  failure = ComputeSamples("sqrt(w)", "2w", true, Number("-1"), Number("2"), samples);
  EXPECT_EQ(failure.expression, 1);
  EXPECT_EQ(failure.fault.kind, FaultKind::kDomain);
  EXPECT_EQ(failure.fault.function, "SQRT");
  EXPECT_EQ(failure.fault.argument, Number("-1"));
}

}  // namespace
}  // namespace traccia
