// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_area.h"

#include <algorithm>
#include <cstdint>

#include "machine/display.h"

namespace traccia {

namespace {
// A cautious cell where the terminal says nothing of its size: xterm's smallest usual font.
constexpr int kCautiousCellWidth = 6;
constexpr int kCautiousCellHeight = 12;

// Rounds up, so a partly covered cell counts: 544 pixels over cells of 9 take 61.
int CellsFor(int pixels, int cellSize) { return (pixels + cellSize - 1) / cellSize; }
}  // namespace

void CellSizeFromWindow(int windowWidth, int windowHeight, int columns, int rows, int* cellWidth, int* cellHeight) {
  *cellWidth = 0;
  *cellHeight = 0;
  // A window with fewer pixels than cells would divide to 0; the outputs are already 0 here.
  if (columns <= 0 || rows <= 0 || windowWidth < columns || windowHeight < rows) return;
  const int width = windowWidth / columns;
  const int height = windowHeight / rows;
  // Cells are taller than wide and a few pixels to a few dozen in size on any real screen.
  if (width < 2 || height < 4 || width > 200 || height > 400 || height < width) return;
  *cellWidth = width;
  *cellHeight = height;
}

PictureArea FitPicture(const TerminalGeometry& geometry, PictureLimit limit) {
  PictureArea area;
  const int usableRows = std::max(geometry.rows - 1, 1);
  const bool known = geometry.cellWidth > 0 && geometry.cellHeight > 0;
  const bool stated = limit.statedCellWidth > 0 && limit.statedCellHeight > 0;
  const int cellWidth = known ? geometry.cellWidth : stated ? limit.statedCellWidth : kCautiousCellWidth;
  const int cellHeight = known ? geometry.cellHeight : stated ? limit.statedCellHeight : kCautiousCellHeight;
  // In 64 bits: a terminal may claim cells and counts whose product no int holds.
  const int64_t availableWidth = int64_t(geometry.columns) * cellWidth;
  const int64_t availableHeight = int64_t(usableRows) * cellHeight;
  int64_t width = std::min({availableWidth, availableHeight * 4 / 3, int64_t(kLargestPictureWidth),
                            int64_t(kLargestPictureHeight) * 4 / 3});
  if (!known) width = std::min<int64_t>(width, kGraphicsWidth);
  if (limit.width > 0 && limit.height > 0) width = std::min({width, int64_t(limit.width), int64_t(limit.height) * 4 / 3});
  area.pixelWidth = std::max(int(width), 4);
  area.pixelHeight = std::max(int(width * 3 / 4), 3);
  area.columns = std::min(CellsFor(area.pixelWidth, cellWidth), geometry.columns);
  area.rows = std::min(CellsFor(area.pixelHeight, cellHeight), usableRows);
  return area;
}

}  // namespace traccia
