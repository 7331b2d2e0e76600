// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace traccia {
namespace {

// Judges the tone by its sign changes, its constant level and the length of its runs, and checks
// that silence gives zeros.
int SignChanges(const std::vector<int16_t>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
  return changes;
}

TEST(SquareWave, TwoHundredTwentyHertzSwingsFourHundredFortyTimesASecondAcrossBuffers) {
  SquareWave wave(44100);
  std::vector<int16_t> second(44100);
  // A buffer holds 441 * 220 / 44100 = 2.2 periods, so a phase restarted per call would break the
  // wave at the edges.
  for (int start = 0; start < 44100; start += 441) wave.Fill(&second[start], 441, 220);  // buffers of 10 ms
  // The 440th change falls right at the end of the second, hence the tolerance of one.
  EXPECT_NEAR(SignChanges(second), 440, 1);
  for (int16_t sample : second) EXPECT_EQ(sample < 0 ? -sample : sample, SquareWave::kAmplitude);
  // Each half period is 100 or 101 samples: no buffer edge breaks the wave.
  int run = 1;
  for (std::size_t i = 1; i < second.size(); ++i) {
    if ((second[i] > 0) == (second[i - 1] > 0)) {
      ++run;
      continue;
    }
    EXPECT_TRUE(run == 100 || run == 101) << "at sample " << i;
    run = 1;
  }
}

TEST(SquareWave, NoToneIsSilence) {
  SquareWave wave(22050);
  // The 7s show that Fill writes the zeros itself.
  std::vector<int16_t> samples(512, 7);
  wave.Fill(samples.data(), 512, 0);
  for (int16_t sample : samples) EXPECT_EQ(sample, 0);
  SquareWave noRate(0);
  samples.assign(512, 7);
  noRate.Fill(samples.data(), 512, 220);
  for (int16_t sample : samples) EXPECT_EQ(sample, 0);
}

}  // namespace
}  // namespace traccia
