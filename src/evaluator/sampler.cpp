// SPDX-License-Identifier: GPL-2.0-or-later
#include "evaluator/sampler.h"

#include <array>

#include "real/real_text.h"
#include "evaluator/evaluate.h"

namespace traccia {

namespace {

bool Failed(const Evaluation& evaluation) { return evaluation.Unconsumed || !evaluation.Valid; }

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool IsW(char c) { return c == 'w' || c == 'W'; }

// The character of expression whose substitution holds the substituted text's character at
// position: a w for each of its abscissa's characters. Past the end, past expression's end.
std::size_t ExpressionPosition(std::string_view expression, std::size_t abscissaSize, std::size_t position) {
  std::size_t substituted = 0;
  for (std::size_t i = 0; i < expression.size(); ++i) {
    substituted += IsW(expression[i]) ? abscissaSize : 1;
    if (substituted >= position) return i + 1;
  }
  return expression.size() + 1;
}

// One curve's value at sample i, from a fresh copy of its expression; its fault when it fails.
bool SampleOne(std::string_view expression, std::string_view abscissaText, Real& value, Fault& fault) {
  const Evaluation evaluation = EvaluateExpression(SubstituteAbscissa(expression, abscissaText));
  value = evaluation.value;  // kept whatever the flags say
  if (!Failed(evaluation)) return true;
  fault = evaluation.fault;
  fault.position = ExpressionPosition(expression, abscissaText.size(), fault.position);
  return false;
}

}  // namespace

std::size_t FindWTouchingNumber(std::string_view text) {
  for (std::size_t w = 0; w < text.size(); ++w) {
    if (!IsW(text[w])) continue;
    const std::size_t before = w == 0 ? std::string_view::npos : text.find_last_not_of(' ', w - 1);
    const std::size_t after = text.find_first_not_of(' ', w + 1);
    if ((before != std::string_view::npos && IsNumberChar(text[before])) ||
        (after != std::string_view::npos && IsNumberChar(text[after]))) {
      return w + 1;
    }
  }
  return 0;
}

std::string SubstituteAbscissa(std::string_view text, std::string_view abscissaText) {
  // The whole text is kept however long it grows: a cut end would be evaluated as another
  // expression and reported as a success.
  std::string work;
  work.reserve(text.size() + 16);
  for (char c : text) {
    if (IsW(c)) {
      work += abscissaText;
    } else {
      work += c;
    }
  }
  return work;
}

SampleFailure ComputeSamples(std::string_view expression1, std::string_view expression2, bool twoCurves,
                             Real left, Real right, Samples& samples) {
  // Ends so far apart that the step or an abscissa leaves the Real range give no usable
  // abscissa: that is reported as expression 1 failing at the first sample.
  std::array<Real, kSampleCount> abscissae;
  bool abscissaOverflow = false;
  {
    const RealFaultScope faults;
    samples.SampleStep = (right - left) / Real::FromInt(kSampleCount - 1);
    for (int i = 0; i < kSampleCount; ++i) abscissae[i] = left + Real::FromInt(i) * samples.SampleStep;
    abscissaOverflow = faults.Overflowed();
  }
  if (abscissaOverflow) {
    samples.XSamples[0] = abscissae[0];
    samples.YSamples1[0] = Real();
    return {1, 0, {FaultKind::kAbscissaOverflow, 0, {}, {}}};
  }

  // A w touching a number fails every sample, so the first: after expression 1 is evaluated
  // there when it is expression 2's.
  const std::size_t touching1 = FindWTouchingNumber(expression1);
  const std::size_t touching2 = twoCurves ? FindWTouchingNumber(expression2) : 0;
  const auto touchingFailure = [](int expression, std::size_t w) {
    return SampleFailure{expression, 0, {FaultKind::kNumberTouchesW, w, {}, {}}};
  };
  Fault fault;
  for (int i = 0; i < kSampleCount; ++i) {
    samples.XSamples[i] = abscissae[i];
    if (touching1 != 0) return touchingFailure(1, touching1);
    const std::string abscissaText = FormatScientific(samples.XSamples[i], 10);
    if (!SampleOne(expression1, abscissaText, samples.YSamples1[i], fault)) return {1, i, fault};
    if (touching2 != 0) return touchingFailure(2, touching2);
    if (twoCurves && !SampleOne(expression2, abscissaText, samples.YSamples2[i], fault)) return {2, i, fault};
  }
  return {};
}

SampleFailure SampleCurves(CurveRequest& request, Real left, Real right) {
  return ComputeSamples(request.Expression1, request.twoCurves ? request.Expression2 : "", request.twoCurves, left,
                        right, request.samples);
}

}  // namespace traccia
