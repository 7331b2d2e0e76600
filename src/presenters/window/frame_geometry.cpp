// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/frame_geometry.h"

#include <algorithm>

#include "devices/display.h"

namespace traccia {

int StartingScale(int width, int height, int requested) {
  if (requested > 0) return requested;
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
    frame.height = frame.width * 3 / 4;
  } else {
    frame.height = std::max(height, 0);
    frame.width = frame.height * 4 / 3;
  }
  frame.x = (width - frame.width) / 2;
  frame.y = (height - frame.height) / 2;
  return frame;
}

}  // namespace traccia
