// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace traccia {

// The terminal's size in cells and, where known, the pixel size of one cell (0 when unknown).
struct TerminalGeometry {
  int columns = 80;
  int rows = 25;
  int cellWidth = 0;
  int cellHeight = 0;
};

// Where the 640 x 480 frame goes: from the top-left cell, over columns x rows cells, drawn
// pixelWidth x pixelHeight pixels large.
struct PictureArea {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// The pixel size of a cell from the window's pixel size, where that is plausible (some
// terminals leave it 0, others report nonsense): 0 x 0 otherwise.
void CellSizeFromWindow(int windowWidth, int windowHeight, int columns, int rows, int* cellWidth, int* cellHeight);

// The largest picture the terminal draws (xterm draws none beyond its maxGraphicSize); 0: any.
struct PictureLimit {
  int width = 0;
  int height = 0;
};

// The largest 4:3 area the cells give within the limit, kept off the last row (where the cursor
// may stand). Without a known cell size, the frame at its own size (scale 1) over cells taken
// as 8 x 16.
PictureArea FitPicture(const TerminalGeometry& geometry, PictureLimit limit = {});

}  // namespace traccia
