// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/square_wave.h"

namespace traccia {

// Writes the positive amplitude in the first half of each period and the negative in the second,
// keeping the phase between calls; silence resets it.
void SquareWave::Fill(int16_t* samples, int count, int hz) {
  if (hz <= 0 || sampleRate_ <= 0) {
    for (int i = 0; i < count; ++i) samples[i] = 0;
    phase_ = 0;
    return;
  }
  const double step = double(hz) / sampleRate_;
  for (int i = 0; i < count; ++i) {
    samples[i] = phase_ < 0.5 ? kAmplitude : int16_t(-kAmplitude);
    phase_ += step;
    if (phase_ >= 1) phase_ -= 1;
  }
}

}  // namespace traccia
