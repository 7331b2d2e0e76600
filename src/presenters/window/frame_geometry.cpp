// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/frame_geometry.h"

#include <algorithm>
#include <cmath>

#include "machine/display.h"

namespace traccia {

int StartingScale(int width, int height, int requested) {
  if (requested > 0) return requested;
  // Integer division counts whole fits: 1920 x 1080 gives min(3, 2) = 2. A desktop smaller than
  // the frame gives 0, raised to 1.
  return std::max(1, std::min(width / kGraphicsWidth, height / kGraphicsHeight));
}

FrameRect PlaceFrame(int width, int height) {
  FrameRect frame;
  const int scale = std::min(width / kGraphicsWidth, height / kGraphicsHeight);
  if (scale >= 1) {
    frame.width = kGraphicsWidth * scale;
    frame.height = kGraphicsHeight * scale;
  } else if (width * 3 <= height * 4) {  // narrower than 4:3: bars above and below
    frame.width = std::max(width, 0);
    // Reached when not even scale 1 fits: a 320 x 400 drawable gives 320 x 240, and the centring
    // below puts it at y = 80.
    frame.height = frame.width * 3 / 4;
  } else {
    frame.height = std::max(height, 0);
    frame.width = frame.height * 4 / 3;
  }
  frame.x = (width - frame.width) / 2;
  frame.y = (height - frame.height) / 2;
  return frame;
}

std::optional<FramePixel> FramePixelAt(const FrameRect& frame, double x, double y) {
  // An empty frame has no pixels and would make the divisions below divide by zero.
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  const double column = std::floor((x - frame.x) * kGraphicsWidth / frame.width);
  const double row = std::floor((y - frame.y) * kGraphicsHeight / frame.height);
  // Floor keeps a point just left of the frame at -1, a bar; a plain int cast would make it column
  // 0.
  if (!(column >= 0 && column < kGraphicsWidth && row >= 0 && row < kGraphicsHeight)) return std::nullopt;
  return FramePixel{int(column), int(row)};
}

}  // namespace traccia
