#pragma once

#include <SDL.h>

#include <atomic>

#include "devices/square_wave.h"

namespace traccia {

// The PC speaker through SDL's audio: a square wave while a tone is on, silence otherwise.
// Without a sound device it stays silent and says nothing.
class TonePlayer {
 public:
  TonePlayer() = default;
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;
  ~TonePlayer();

  // After the video: audio has its own init call, and may fail. What ALSA writes on standard
  // error before its handler is set is for the caller to keep quiet.
  void Open();
  void Start(int hz) { hz_ = hz; }
  void Stop() { hz_ = 0; }

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  bool initialized_ = false;
  std::atomic<int> hz_{0};
  SquareWave wave_{0};  // touched only by the audio thread once the device runs
};

}  // namespace traccia
