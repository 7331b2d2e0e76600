// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>

namespace traccia {

// Where the 640 x 480 frame goes in the window, in real (drawable) pixels.
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest whole scale at which the frame fits in width x height, at least 1; or the
// one asked for (requested > 0).
int StartingScale(int width, int height, int requested);

// The frame centred in a drawable of width x height, black bars around it: at the largest
// whole scale that fits, or, in a drawable smaller than the frame, the largest 4:3 rectangle.
FrameRect PlaceFrame(int width, int height);

struct FramePixel {
  int x = 0;
  int y = 0;
};

// The pixel of the 640 x 480 frame placed at frame under point (x, y) of the drawable;
// nullopt on the bars around it.
std::optional<FramePixel> FramePixelAt(const FrameRect& frame, double x, double y);

}  // namespace traccia
