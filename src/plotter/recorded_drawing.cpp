// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/recorded_drawing.h"

#include <utility>

namespace traccia {

// Draws boxes, lines and texts on the graphics screen and records them as drawn. Color, width and
// direction are set before each drawing call that uses them, so no call relies on what an earlier
// one left.
void FillRecordedBox(GraphicsScreen& graphics, const PlotBox& box, PlotBox* record) {
  graphics.SetFillColor(box.color);
  graphics.FillBox(box.x1, box.y1, box.x2, box.y2);
  *record = box;
}

void DrawRecordedLine(GraphicsScreen& graphics, const PlotLine& line, std::vector<PlotLine>* record) {
  graphics.SetDrawColor(line.color);
  graphics.SetLineWidth(line.width);
  graphics.DrawLine(line.x1, line.y1, line.x2, line.y2);
  record->push_back(line);
}

int WriteText(GraphicsScreen& graphics, const PlotText& text) {
  graphics.SetDrawColor(text.color);
  graphics.SetTextDirection(text.direction);
  return graphics.DrawTextAt(text.x, text.y, text.text);
}

void WriteRecordedText(GraphicsScreen& graphics, PlotText text, std::vector<PlotText>* record) {
  // The width is known only after drawing, so it is filled in before the text is recorded.
  text.width = WriteText(graphics, text);
  record->push_back(std::move(text));
}

}  // namespace traccia
