// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/plot_model.h"

namespace traccia {

// What a vector export draws the plot model with, in the frame's pixel coordinates and colour
// numbers; the export knows the colours the numbers stand for.
class PlotCanvas {
 public:
  virtual ~PlotCanvas() = default;
  virtual void Box(const PlotBox& box) = 0;  // filled
  virtual void Line(const PlotLine& line) = 0;
  virtual void Curve(const PlotCurve& curve) = 0;
  virtual void Text(const PlotText& text) = 0;
};

// The model's plot on canvas in the order the plotter drew it, on the black page: area, frame,
// axes, grid, curves, texts, crosshair, readout. On paper, with PaperModel's colours and the
// readout panel's thin box.
void PaintPlot(const PlotModel& model, bool paper, PlotCanvas& canvas);

}  // namespace traccia
