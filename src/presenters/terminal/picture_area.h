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
// And where the cells' own size is unknown, the size the area the terminal said it draws
// pictures over gives them, rounded down (0: not said): for the picture's size alone.
struct PictureLimit {
  int width = 0;
  int height = 0;
  int statedCellWidth = 0;
  int statedCellHeight = 0;
};

// No picture larger than the largest screen in use, whatever a terminal claims.
constexpr int kLargestPictureWidth = 7680;
constexpr int kLargestPictureHeight = 4320;

// The largest 4:3 area the cells give within the limits, kept off the last row (where the
// cursor may stand). Without a known cell size, at most the frame at its own size (scale 1)
// over cells of the stated size, else of a size smaller than nearly any font's, so that it
// stays within the window.
PictureArea FitPicture(const TerminalGeometry& geometry, PictureLimit limit = {});

}  // namespace traccia
