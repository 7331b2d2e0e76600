// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "evaluator/sampler.h"
#include "plotter/plot_curves.h"

namespace traccia {

// What the dialogue hands the plot for a sampled request: copies of the samples, the title
// ("y = " and the expression, or the two expressions) and the axis labels "w " and "y ".
PlotCurves CurvesToPlot(const CurveRequest& request);

}  // namespace traccia
