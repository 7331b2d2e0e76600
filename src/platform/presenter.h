#pragma once

#include <cstdint>
#include <optional>

#include "platform/display.h"
#include "platform/key.h"

namespace traccia {

// The devices hold all the behaviour of the console and the graphics screen; a presenter only
// feeds them keys, time and sound and shows their state. This seam is what lets the same
// program run headless from a script, in a terminal or in a window.
class Presenter {
 public:
  virtual ~Presenter() = default;

  // Shows the display, then waits for the next key; nullopt once input has ended for good.
  virtual std::optional<Key> WaitKey(const Display& display) = 0;
  // Shows the display, then lets ms milliseconds pass.
  virtual void Sleep(int ms, const Display& display) = 0;
  virtual int64_t NowMs() = 0;
  virtual void StartTone(int hz) = 0;
  virtual void StopTone() = 0;
};

}  // namespace traccia
