// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/pointer_cell.h"

#include <cmath>

#include "machine/display.h"

namespace traccia {

std::optional<Key> PointerAtCell(int column, int row, double spanColumns, double spanRows) {
  if (!(spanColumns > 0 && spanRows > 0)) return std::nullopt;
  const double x = std::floor((column - 0.5) * kGraphicsWidth / spanColumns);
  const double y = std::floor((row - 0.5) * kGraphicsHeight / spanRows);
  if (!(x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight)) return std::nullopt;
  return Key::PointerAt(int(x), int(y));
}

// A pixel of the picture is a cell one pixel large: the same middle, over the same span.
std::optional<Key> PointerAtPixel(int x, int y, int width, int height) { return PointerAtCell(x, y, width, height); }

}  // namespace traccia
