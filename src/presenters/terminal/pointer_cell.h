// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>

#include "machine/key.h"

namespace traccia {

// The pointer on the frame for the mouse at the 1-based cell (column, row), the frame spread
// from the top-left cell over spanColumns x spanRows cells (fractions where a picture ends
// inside a cell): the pixel under the cell's middle, nullopt outside the frame.
std::optional<Key> PointerAtCell(int column, int row, double spanColumns, double spanRows);

// The pointer on the frame for the mouse at the 1-based pixel (x, y) of the terminal's text
// area, the frame drawn from its top-left pixel width x height pixels large: the frame's pixel
// under the middle of that one, as the picture was scaled; nullopt outside the frame.
std::optional<Key> PointerAtPixel(int x, int y, int width, int height);

}  // namespace traccia
