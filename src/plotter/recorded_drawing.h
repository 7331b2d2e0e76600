// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "machine/graphics_screen.h"

namespace traccia {

// Draws the box on the graphics screen and keeps in the model what it drew, from the same
// numbers, so that the model never tells another story than the pixels (the readout panel,
// drawn again at every crosshair step).
void FillRecordedBox(GraphicsScreen& graphics, const PlotBox& box, PlotBox* record);
// The text's pixels at (x, y), in its colour and direction; gives its width.
int WriteText(GraphicsScreen& graphics, const PlotText& text);

}  // namespace traccia
