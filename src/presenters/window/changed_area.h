// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "presenters/window/frame_geometry.h"

namespace traccia {

// The smallest rectangle that holds every pixel where two frames of width x height differ
// (a crosshair move touches two small blocks and the readout panel), so that only it is sent
// to the texture. Empty (width 0) when they are the same; the whole frame when their sizes differ.
FrameRect ChangedArea(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int width, int height);

}  // namespace traccia
