// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/sixel_patches.h"

#include <numeric>

#include "presenters/terminal/kitty_patches.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/sixel_picture.h"

namespace traccia {

// Builds the write that brings the plot on the terminal up to date. Write compares the new picture
// with shown_, the last one encoded in full, and sends the whole picture when the size differs,
// otherwise only the changed bands. BandRows finds the fewest cell rows whose height divides by
// six: for 16 pixels, 6 / 2 = 3 rows.
int SixelPatches::BandRows(int cellHeight) { return 6 / std::gcd(6, cellHeight); }

bool SixelPatches::Fits(const PictureArea& area, int cellWidth, int cellHeight) {
  return KittyPatches::Fits(area, cellWidth, cellHeight) && area.pixelHeight % (BandRows(cellHeight) * cellHeight) == 0;
}

bool SixelPatches::Write(const IndexedImage& picture, int cellWidth, int cellHeight, std::string* out,
                         std::string* error) {
  out->assign(kBeginSynchronized);
  *out += "\x1b" "7";
  std::string sixel;
  if (shown_.width != picture.width || shown_.height != picture.height) {
    if (!SixelPicture(picture, &sixel, error)) return false;
    *out += "\x1b[1;1H" + sixel;
  } else {
    const int bandRows = BandRows(cellHeight);
    const int bandHeight = bandRows * cellHeight;
    // Runs count their rows in bands, not cells: with three cell rows a band, run.row 2 starts at
    // terminal row 2 * 3 + 1 = 7.
    for (const CellRun& run : ChangedCells(shown_, picture, cellWidth, bandHeight)) {
      const IndexedImage part = Crop(picture, run.column * cellWidth, run.row * bandHeight, run.columns * cellWidth,
                                     bandHeight);
      if (!SixelPicture(part, &sixel, error)) return false;
      *out += "\x1b[" + std::to_string(run.row * bandRows + 1) + ";" + std::to_string(run.column + 1) + "H" + sixel;
    }
  }
  // Set only after each part was encoded, so a failure leaves the old picture as the one to
  // compare with.
  shown_ = picture;
  *out += "\x1b" "8";
  *out += kEndSynchronized;
  return true;
}

}  // namespace traccia
