// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "machine/indexed_image.h"

namespace traccia {

// The picture in the canvas's byte order: red, green, blue, alpha per pixel, colours from
// the PC palette. rgba is reused from frame to frame.
void ToRgba(const IndexedImage& image, std::vector<uint8_t>* rgba);

}  // namespace traccia
