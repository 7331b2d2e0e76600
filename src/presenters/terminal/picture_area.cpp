// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_area.h"

#include <algorithm>

#include "machine/display.h"

namespace traccia {

namespace {
constexpr int kAssumedCellWidth = 8;
constexpr int kAssumedCellHeight = 16;

int CellsFor(int pixels, int cellSize) { return (pixels + cellSize - 1) / cellSize; }
}  // namespace

void CellSizeFromWindow(int windowWidth, int windowHeight, int columns, int rows, int* cellWidth, int* cellHeight) {
  *cellWidth = 0;
  *cellHeight = 0;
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
  if (geometry.cellWidth <= 0 || geometry.cellHeight <= 0) {
    area.pixelWidth = kGraphicsWidth;
    area.pixelHeight = kGraphicsHeight;
    area.columns = std::min(CellsFor(kGraphicsWidth, kAssumedCellWidth), geometry.columns);
    area.rows = std::min(CellsFor(kGraphicsHeight, kAssumedCellHeight), usableRows);
    return area;
  }
  const int availableWidth = geometry.columns * geometry.cellWidth;
  const int availableHeight = usableRows * geometry.cellHeight;
  area.pixelWidth = std::min(availableWidth, availableHeight * 4 / 3);
  if (limit.width > 0 && limit.height > 0) area.pixelWidth = std::min({area.pixelWidth, limit.width, limit.height * 4 / 3});
  area.pixelHeight = area.pixelWidth * 3 / 4;
  area.pixelWidth = std::max(area.pixelWidth, 4);
  area.pixelHeight = std::max(area.pixelHeight, 3);
  area.columns = std::min(CellsFor(area.pixelWidth, geometry.cellWidth), geometry.columns);
  area.rows = std::min(CellsFor(area.pixelHeight, geometry.cellHeight), usableRows);
  return area;
}

}  // namespace traccia
