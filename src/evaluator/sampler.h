// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "evaluator/evaluate.h"
#include "real/real.h"

namespace traccia {

constexpr int kSampleCount = 201;

struct Samples {
  Real SampleStep;
  std::vector<Real> XSamples = std::vector<Real>(kSampleCount);
  std::vector<Real> YSamples1 = std::vector<Real>(kSampleCount);
  std::vector<Real> YSamples2 = std::vector<Real>(kSampleCount);
};

struct SampleFailure {
  int expression = 0;  // 0: every sample was evaluated; else 1 or 2, the expression that failed
  int sample = 0;      // the sample at which it failed
  Fault fault;         // why: its position a character of the expression as typed
};

// One request as the dialogue and the commands make it: the expressions as typed and, once
// sampled, their samples.
struct CurveRequest {
  std::string Expression1;
  std::string Expression2;  // asked and used only for two curves; otherwise keeps what it held
  bool twoCurves = false;
  Samples samples;
};

// Every w and W of text replaced by abscissaText, the inserted characters never examined again.
std::string SubstituteAbscissa(std::string_view text, std::string_view abscissaText);

// The 1-based position of the first w (or W) of text with a digit or a point beside it,
// blanks between them not counting; 0 when there is none. Substituted, such a w would join
// that number ('2w' at 1.5 reads 21.5), so the expression cannot be sampled.
std::size_t FindWTouchingNumber(std::string_view text);

// Samples one expression (expression2 empty and twoCurves false) or two over [left, right],
// stopping at the first sample that cannot be evaluated, or at the first one when a w
// touches a number. Shows nothing: the dialogue reports.
SampleFailure ComputeSamples(std::string_view expression1, std::string_view expression2, bool twoCurves,
                             Real left, Real right, Samples& samples);
// The same for a request, into request.samples.
SampleFailure SampleCurves(CurveRequest& request, Real left, Real right);

}  // namespace traccia
