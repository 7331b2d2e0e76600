// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "machine/indexed_image.h"
#include "presenters/terminal/picture_area.h"

namespace traccia {

// The plot as sixel pictures, where only what changed goes over the wire: the whole picture when
// the plot opens or the terminal is resized, then, at each step, bands of the cells where it
// differs from what the terminal shows, drawn at their cells over it. A band is as many cell
// rows as make whole sixel rows (of six pixels), so that it paints its cells and no others.
class SixelPatches {
 public:
  // The write that shows picture (sized to an area of whole bands of whole cells) from the
  // top-left cell. False, with the reason, where libsixel fails.
  bool Write(const IndexedImage& picture, int cellWidth, int cellHeight, std::string* out, std::string* error);
  // The picture is no longer shown: the next one is whole.
  void Forget() { shown_ = {}; }

  static int BandRows(int cellHeight);
  static bool Fits(const PictureArea& area, int cellWidth, int cellHeight);

 private:
  IndexedImage shown_;
};

}  // namespace traccia
