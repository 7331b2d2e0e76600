// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdlib>

#include "evaluator/sampler.h"

// The plot the whole-process figures time: `traccia plot 'sin(w)*w' --from -10 --to 10`.
inline traccia::CurveRequest SineRequest() {
  using namespace traccia;
  CurveRequest request;
  request.Expression1 = "sin(w)*w";
  if (SampleCurves(request, Real::FromInt(-10), Real::FromInt(10)).expression != 0) std::abort();
  return request;
}
