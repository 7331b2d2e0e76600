// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/indexed_image.h"
#include "presenters/terminal/picture_area.h"

namespace traccia {

// A run of cells of one cell row, where two pictures differ.
struct CellRun {
  int column = 0, row = 0, columns = 0;
};

// The part of an image from (x, y), width x height.
IndexedImage Crop(const IndexedImage& image, int x, int y, int width, int height);

// The runs of cells (cellWidth x cellHeight pixels of two pictures of one size) that differ.
std::vector<CellRun> ChangedCells(const IndexedImage& before, const IndexedImage& after, int cellWidth, int cellHeight);

// The plot as kitty pictures, where only what changed goes over the wire: the whole picture
// when the plot opens or the terminal is resized, then, at each step, small pictures of the
// cells where the plot differs from that whole one, placed over it at their cells (each step's
// replacing the last's). A crosshair step so sends the cells of the cross where it started and
// where it is, and of the readout, instead of the whole frame.
class KittyPatches {
 public:
  // The write that shows picture (area-sized, one pixel a pixel, the area a whole number of
  // cells) over the area from the top-left cell. False, with the reason, where PNG fails.
  bool Write(const IndexedImage& picture, const PictureArea& area, int cellWidth, int cellHeight, std::string* out,
             std::string* error);
  // The picture is no longer shown: the next one is whole. What takes the patches away.
  std::string Forget();

  // Whether the area can take patches: whole cells, the picture at one pixel a pixel.
  static bool Fits(const PictureArea& area, int cellWidth, int cellHeight);

 private:
  // What takes the patches away, the whole picture staying under them.
  std::string RemovePatches();

  IndexedImage whole_;  // what the whole picture shows, under the patches
  int patches_ = 0;     // the ids above the whole one's, in use
};

}  // namespace traccia
