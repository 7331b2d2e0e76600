// SPDX-License-Identifier: GPL-2.0-or-later
#include "evaluator/sampler.h"

#include <array>

#include "real/real_text.h"
#include "evaluator/evaluate.h"

namespace traccia {

namespace {

bool Failed(const Evaluation& evaluation) { return evaluation.Unconsumed || !evaluation.Valid; }

// One curve's value at sample i, from a fresh copy of its expression.
bool SampleOne(std::string_view expression, std::string_view abscissaText, Real& value) {
  const Evaluation evaluation = EvaluateExpression(SubstituteAbscissa(expression, abscissaText));
  value = evaluation.value;  // kept whatever the flags say
  return !Failed(evaluation);
}

}  // namespace

std::string SubstituteAbscissa(std::string_view text, std::string_view abscissaText) {
  // The whole text is kept however long it grows: a cut end would be evaluated as another
  // expression and reported as a success.
  std::string work;
  work.reserve(text.size() + 16);
  for (char c : text) {
    if (c == 'w' || c == 'W') {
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
    return {1, 0};
  }

  for (int i = 0; i < kSampleCount; ++i) {
    samples.XSamples[i] = abscissae[i];
    const std::string abscissaText = FormatScientific(samples.XSamples[i], 10);
    if (!SampleOne(expression1, abscissaText, samples.YSamples1[i])) return {1, i};
    if (twoCurves && !SampleOne(expression2, abscissaText, samples.YSamples2[i])) return {2, i};
  }
  return {0, 0};
}

SampleFailure SampleCurves(CurveRequest& request, Real left, Real right) {
  return ComputeSamples(request.Expression1, request.twoCurves ? request.Expression2 : "", request.twoCurves, left,
                        right, request.samples);
}

}  // namespace traccia
