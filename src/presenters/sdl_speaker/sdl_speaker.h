// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL.h>

#include <atomic>

#include "machine/square_wave.h"

namespace traccia {

// The PC speaker through SDL2's audio subsystem alone: a square wave while a tone is on, the
// device paused otherwise. Audio has its own init call and may fail: without a sound device
// the speaker stays closed and says nothing.
class SdlSpeaker {
 public:
  SdlSpeaker() = default;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  ~SdlSpeaker();

  // False where there is no sound device. Standard error is quiet while the libraries start.
  bool Open();
  void Start(int hz);
  void Stop();

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  bool initialized_ = false;
  std::atomic<int> hz_{0};
  SquareWave wave_{0};  // touched only by the audio thread once the device runs
};

}  // namespace traccia
