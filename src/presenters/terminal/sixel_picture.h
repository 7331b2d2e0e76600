// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "machine/indexed_image.h"

namespace traccia {

// The image scaled to width x height by nearest neighbour, so that it keeps its 16 colours.
IndexedImage ScaleNearest(const IndexedImage& image, int width, int height);

// The image as a sixel picture (DCS ... ST) whose colour registers are exactly the 16 PC
// colours, its pixels used as register numbers. False, with the reason, when libsixel fails.
bool SixelPicture(const IndexedImage& image, std::string* out, std::string* error);

}  // namespace traccia
