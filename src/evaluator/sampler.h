// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Samples one expression (expression2 empty and twoCurves false) or two over [left, right],
// stopping at the first sample that cannot be evaluated. Shows nothing: the dialogue reports.
SampleFailure ComputeSamples(std::string_view expression1, std::string_view expression2, bool twoCurves,
                             Real left, Real right, Samples& samples);
// The same for a request, into request.samples.
SampleFailure SampleCurves(CurveRequest& request, Real left, Real right);

}  // namespace traccia
