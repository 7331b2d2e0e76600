#pragma once

#include <SDL2/SDL.h>

#include <atomic>

#include "devices/square_wave.h"

namespace traccia {

// The PC speaker as a square wave on the sound device, through SDL2's audio subsystem alone.
class ToneOutput {
 public:
  ToneOutput() = default;
  ToneOutput(const ToneOutput&) = delete;
  ToneOutput& operator=(const ToneOutput&) = delete;
  ~ToneOutput();

  // False where there is no sound device; the caller rings the terminal bell instead.
  bool Open();
  void Start(int hz);
  void Stop();

 private:
  static void Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::atomic<int> hz_{0};
  SquareWave wave_{0};  // touched by the audio thread only once the device runs
};

}  // namespace traccia
