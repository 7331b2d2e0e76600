// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace traccia {

// The PC speaker's tone: a square wave whose phase runs on from one buffer to the next, so
// that the sound has no clicks between the audio device's buffers.
class SquareWave {
 public:
  explicit SquareWave(int sampleRate) : sampleRate_(sampleRate) {}

  // Fills count samples at hz hertz; hz 0 or less is silence.
  void Fill(int16_t* samples, int count, int hz);

  static constexpr int16_t kAmplitude = 4000;  // loud enough, far from clipping

 private:
  int sampleRate_;
  double phase_ = 0;  // within the period, 0 to 1
};

}  // namespace traccia
