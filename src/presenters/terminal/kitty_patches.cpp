// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/kitty_patches.h"

#include <algorithm>

#include "png/png.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/picture_streams.h"

namespace traccia {

namespace {

// Compares the half-open pixel box x1..x2, y1..y2 row by row and stops at the first difference.
// Row offsets come from after.width for both images, so the two must have the same size; Write
// sends a whole picture when they don't.
bool CellDiffers(const IndexedImage& before, const IndexedImage& after, int x1, int y1, int x2, int y2) {
  for (int y = y1; y < y2; ++y) {
    const std::size_t row = std::size_t(y) * std::size_t(after.width);
    if (!std::equal(before.pixels.begin() + std::ptrdiff_t(row + std::size_t(x1)),
                    before.pixels.begin() + std::ptrdiff_t(row + std::size_t(x2)),
                    after.pixels.begin() + std::ptrdiff_t(row + std::size_t(x1))))
      return true;
  }
  return false;
}

}  // namespace

// Nothing is clamped here: the rectangle must lie inside the image, or the copy reads past a row
// or past the pixels.
IndexedImage Crop(const IndexedImage& image, int x1, int y1, int width, int height) {
  IndexedImage part{width, height, std::vector<uint8_t>(std::size_t(width) * std::size_t(height))};
  for (int y = 0; y < height; ++y) {
    const auto from = image.pixels.begin() + std::ptrdiff_t(std::size_t(y1 + y) * std::size_t(image.width) + std::size_t(x1));
    std::copy(from, from + width, part.pixels.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(width)));
  }
  return part;
}

std::vector<CellRun> ChangedCells(const IndexedImage& before, const IndexedImage& after, int cellWidth, int cellHeight) {
  std::vector<CellRun> runs;
  // Rounded up, so a partly filled last cell counts: 6 pixels over cells of 4 give 2 columns, the
  // second cut to pixels 4 and 5 by the min below.
  const int columns = (after.width + cellWidth - 1) / cellWidth;
  const int rows = (after.height + cellHeight - 1) / cellHeight;
  for (int row = 0; row < rows; ++row) {
    const int y1 = row * cellHeight, y2 = std::min(y1 + cellHeight, after.height);
    for (int column = 0; column < columns; ++column) {
      const int x1 = column * cellWidth, x2 = std::min(x1 + cellWidth, after.width);
      if (!CellDiffers(before, after, x1, y1, x2, y2)) continue;
      // Cells come left to right, row by row, so only the last run can grow. The row test keeps a
      // run ending at column 0 from taking in column 1 of the next row.
      if (!runs.empty() && runs.back().row == row && runs.back().column + runs.back().columns == column) {
        ++runs.back().columns;
      } else {
        runs.push_back({column, row, 1});
      }
    }
  }
  return runs;
}

bool KittyPatches::Fits(const PictureArea& area, int cellWidth, int cellHeight) {
  // The positive sizes also matter to ChangedCells, which divides by them.
  return cellWidth > 0 && cellHeight > 0 && area.pixelWidth == area.columns * cellWidth &&
         area.pixelHeight == area.rows * cellHeight;
}

std::string KittyPatches::RemovePatches() {
  std::string removal;
  // Starts at 1 because the whole picture holds kKittyImageId itself and must stay.
  for (int i = 1; i <= patches_; ++i) removal += KittyDelete(kKittyImageId + uint32_t(i));
  patches_ = 0;
  return removal;
}

std::string KittyPatches::Forget() {
  // With no remembered size to match, the next Write takes the whole-picture branch.
  whole_ = {};
  return RemovePatches();
}

bool KittyPatches::Write(const IndexedImage& picture, const PictureArea& area, int cellWidth, int cellHeight,
                         std::string* out, std::string* error) {
  // Replaces what a reused string held. Synchronized output opens before the deletions, so the old
  // patches go and the new ones come in one update.
  out->assign(kBeginSynchronized);
  *out += "\x1b" "7";
  // The last step's patches go first, so that their ids and memory are free again.
  const bool whole = whole_.width != picture.width || whole_.height != picture.height;
  *out += RemovePatches();
  std::string png;
  if (whole) {
    if (!EncodeIndexedPng(picture, &png)) {
      *error = "cannot encode the plot as PNG";
      return false;
    }
    *out += "\x1b[1;1H" + KittyPicture(png, area);
    whole_ = picture;
  } else {
    // The comparison is with whole_, not with the previous step, because that step's patches are
    // deleted above. For the same reason whole_ stays unchanged in this branch.
    for (const CellRun& run : ChangedCells(whole_, picture, cellWidth, cellHeight)) {
      // With cells of 8 x 16, a run at column 2, row 1, 3 columns long is cut from (16, 16), 24 x
      // 16 pixels, and placed with the 1-based cursor move 2;3.
      const IndexedImage part = Crop(picture, run.column * cellWidth, run.row * cellHeight, run.columns * cellWidth,
                                     cellHeight);
      if (!EncodeIndexedPng(part, &png)) {
        *error = "cannot encode the plot as PNG";
        return false;
      }
      ++patches_;
      *out += "\x1b[" + std::to_string(run.row + 1) + ";" + std::to_string(run.column + 1) + "H";
      *out += KittyPicture(png, {run.columns, 1, part.width, part.height}, kKittyImageId + uint32_t(patches_), 1);
    }
  }
  *out += "\x1b" "8";
  *out += kEndSynchronized;
  return true;
}

}  // namespace traccia
