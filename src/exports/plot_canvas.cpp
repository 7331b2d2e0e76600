// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_canvas.h"

#include "exports/paper.h"
#include "machine/display.h"

namespace traccia {

namespace {

void PaintModel(const PlotModel& model, bool paper, PlotCanvas& canvas) {
  canvas.Box({0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1, 0});
  if (!model.drawn) return;
  canvas.Box(model.area);
  for (const PlotLine& line : model.frame) canvas.Line(line);
  // On the screen the grid is drawn over the axes; on paper the light grey would cut the black
  // axes into dashes, so they are drawn over it.
  if (!paper)
    for (const PlotLine& line : model.axes) canvas.Line(line);
  for (const PlotLine& line : model.grid) canvas.Line(line);
  if (paper)
    for (const PlotLine& line : model.axes) canvas.Line(line);
  for (const PlotCurve& curve : model.curves) canvas.Curve(curve);
  for (const PlotText& text : model.texts) canvas.Text(text);
  if (model.crosshair.shown) {
    const PlotCrosshair& c = model.crosshair;
    canvas.Line({c.x - c.reach, c.y, c.x + c.reach, c.y, c.color, 1});
    canvas.Line({c.x, c.y - c.reach, c.x, c.y + c.reach, c.color, 1});
  }
  // Without a readout (the plot drawn without the cursor) there is no panel either.
  if (model.readout.empty()) return;
  canvas.Box(model.readoutPanel);
  if (paper)
    for (const PlotLine& side : PanelOutline(model)) canvas.Line(side);
  for (const PlotText& text : model.readout) canvas.Text(text);
}

}  // namespace

void PaintPlot(const PlotModel& model, bool paper, PlotCanvas& canvas) {
  if (paper) {
    PaintModel(PaperModel(model), true, canvas);
  } else {
    PaintModel(model, false, canvas);
  }
}

}  // namespace traccia
