// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "machine/graphics_screen.h"

namespace traccia {

// Each draws on the graphics screen and keeps in its model what it drew, from the same
// numbers, so that the model never tells another story than the pixels.
void FillRecordedBox(GraphicsScreen& graphics, const PlotBox& box, PlotBox* record);
void DrawRecordedLine(GraphicsScreen& graphics, const PlotLine& line, std::vector<PlotLine>* record);
// The text at (x, y), in color, direction, placed from anchor.
void WriteRecordedText(GraphicsScreen& graphics, PlotText text, std::vector<PlotText>* record);
// The text's pixels only, as WriteRecordedText writes them; gives its width.
int WriteText(GraphicsScreen& graphics, const PlotText& text);

}  // namespace traccia
