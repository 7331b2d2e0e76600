// SPDX-License-Identifier: GPL-2.0-or-later
#include "dialogue/curves_to_plot.h"

#include <string>

#include "dialogue/wording.h"
#include "plotter/plot.h"

namespace traccia {

// Designated initializers must follow the order in which PlotCurves declares its members.
PlotCurves CurvesToPlot(const CurveRequest& request) {
  const Samples& samples = request.samples;
  const std::string xLabel(texts::kXAxisLabel), yLabel(texts::kYAxisLabel);
  if (request.twoCurves) {
    return {.xs = samples.XSamples, .ys1 = samples.YSamples1, .ys2 = samples.YSamples2, .count = kSampleCount,
            .twoCurves = true, .title1 = request.Expression1, .title2 = request.Expression2, .xLabel = xLabel,
            .yLabel = yLabel};
  }
  // The members not named here, twoCurves, ys2 and title2, take the defaults of PlotCurves, so a
  // second expression kept from an earlier pass does not reach the plot.
  return {.xs = samples.XSamples, .ys1 = samples.YSamples1, .count = kSampleCount,
          .title1 = std::string(texts::kPlotTitleLead) + request.Expression1, .xLabel = xLabel, .yLabel = yLabel};
}

}  // namespace traccia
