// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/recorded_drawing.h"

#include <utility>

namespace traccia {

// Sets colour, and direction for text, before each draw call, as the call itself carries neither;
// a box is also copied to record, which must not be null.
void FillRecordedBox(GraphicsScreen& graphics, const PlotBox& box, PlotBox* record) {
  graphics.SetFillColor(box.color);
  graphics.FillBox(box.x1, box.y1, box.x2, box.y2);
  *record = box;
}

int WriteText(GraphicsScreen& graphics, const PlotText& text) {
  graphics.SetDrawColor(text.color);
  graphics.SetTextDirection(text.direction);
  return graphics.DrawTextAt(text.x, text.y, text.text);
}

}  // namespace traccia
