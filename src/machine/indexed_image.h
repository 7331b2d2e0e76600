// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "machine/display.h"

namespace traccia {

// A picture whose pixels are colour numbers 0-15 of the PC palette.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row-major
};

// The 640 x 480 graphics frame of the display.
IndexedImage GraphicsImage(const Display& display);
// The 80 x 25 text cells drawn with the 8 x 16 text-mode font: 640 x 400.
IndexedImage RenderTextScreen(const Display& display);

}  // namespace traccia
