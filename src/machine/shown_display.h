// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

#include "machine/display.h"

namespace traccia {

// The one rule every presenter shows the display by: again only when it has changed since it
// was last shown (its change counter moved) or its mode has, or when nothing is shown yet.
class ShownDisplay {
 public:
  bool Changed(const Display& display) const {
    return !shown_ || display.changes != changes_ || display.graphicsMode != graphicsMode_;
  }
  void Record(const Display& display) {
    shown_ = true;
    changes_ = display.changes;
    graphicsMode_ = display.graphicsMode;
  }
  // What is shown is gone (a resized terminal): the next display is shown whatever it is.
  void Forget() { shown_ = false; }
  // The mode of what was last shown.
  bool GraphicsMode() const { return graphicsMode_; }

 private:
  bool shown_ = false;
  uint64_t changes_ = 0;
  bool graphicsMode_ = false;
};

}  // namespace traccia
