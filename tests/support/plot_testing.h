// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Shared by the plotter's tests: samples made up without the evaluator.

#include <functional>
#include <string>
#include <vector>

#include "real/real.h"
#include "real/real_text.h"
#include "machine/devices.h"
#include "plotter/plot_curves.h"

namespace traccia::support {

// Keeps only the parsed value, so a text that is not a number goes unreported here.
inline Real Num(const char* text) { return ParseReal(text).value; }
inline Real Identity(Real x) { return x; }

// Abscissae as the sampler makes them, values from f.
inline PlotCurves OneCurve(const char* left, const char* right, const std::function<Real(Real)>& f,
                           std::string title = "y = w") {
  PlotCurves curves;
  curves.count = 201;
  // 201 points span 200 intervals: from -2 to 2 the step is 4/200 = 0.02, and point 100 falls at
  // 0.
  const Real step = (Num(right) - Num(left)) / Real::FromInt(200);
  for (int i = 0; i < curves.count; ++i) {
    // Multiplying afresh for each point keeps rounding errors from adding up along the axis.
    curves.xs.push_back(Num(left) + Real::FromInt(i) * step);
    curves.ys1.push_back(f(curves.xs.back()));
  }
  curves.title1 = std::move(title);
  curves.xLabel = "w ";
  curves.yLabel = "y ";
  return curves;
}

// The titles are fixed at "w" and "w/2", whatever f1 and f2 compute.
inline PlotCurves TwoCurves(const char* left, const char* right, const std::function<Real(Real)>& f1,
                            const std::function<Real(Real)>& f2) {
  PlotCurves curves = OneCurve(left, right, f1, "w");
  curves.twoCurves = true;
  curves.title2 = "w/2";
  // Reusing the first curve's abscissae keeps xs, ys1 and ys2 equally long, index for index.
  for (Real x : curves.xs) curves.ys2.push_back(f2(x));
  return curves;
}

}  // namespace traccia::support
