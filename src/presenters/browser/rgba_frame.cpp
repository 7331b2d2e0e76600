// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/browser/rgba_frame.h"

#include <cstring>

#include "machine/display.h"

namespace traccia {

void ToRgba(const IndexedImage& image, std::vector<uint8_t>* rgba) {
  // Each colour's four bytes, once, so that a pixel is one copy.
  uint8_t colours[16][4];
  for (int c = 0; c < 16; ++c) {
    colours[c][0] = static_cast<uint8_t>(kPalette[c] >> 16);
    colours[c][1] = static_cast<uint8_t>(kPalette[c] >> 8);
    colours[c][2] = static_cast<uint8_t>(kPalette[c]);
    colours[c][3] = 0xFF;
  }
  rgba->resize(image.pixels.size() * 4);
  uint8_t* out = rgba->data();
  for (uint8_t index : image.pixels) {
    std::memcpy(out, colours[index & 0x0F], 4);
    out += 4;
  }
}

}  // namespace traccia
