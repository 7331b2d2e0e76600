// SPDX-License-Identifier: GPL-2.0-or-later
#include "dialogue/curves_to_plot.h"

#include <string>

#include "dialogue/screen_texts.h"
#include "plotter/plot.h"

namespace traccia {

PlotCurves CurvesToPlot(const CurveRequest& request) {
  const Samples& samples = request.samples;
  const std::string xLabel(texts::kXAxisLabel), yLabel(texts::kYAxisLabel);
  if (request.twoCurves) {
    return TwoCurvePlot(samples.XSamples, samples.YSamples1, samples.YSamples2, kSampleCount, request.Expression1,
                        request.Expression2, xLabel, yLabel);
  }
  return OneCurvePlot(samples.XSamples, samples.YSamples1, kSampleCount,
                      std::string(texts::kPlotTitleLead) + request.Expression1, xLabel, yLabel);
}

}  // namespace traccia
