// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/wav_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace traccia {
namespace {

// Compares WavFile's bytes with literals written out by hand, once with samples and once with
// none. Literals holding zero bytes are given their length, as a plain C string would end at the
// first zero.
TEST(WavFile, AStereoHeaderAndItsLittleEndianFrames) {
  // Two frames of two channels make 8 data bytes, hence the RIFF size 36 + 8 = 44 (0x2C).
  const std::vector<int16_t> samples = {1, -1, 0x1234, -32768};
  const std::string file = WavFile(samples, 2, 22050);
  const std::string expected = std::string("RIFF") + std::string("\x2C\0\0\0", 4) + "WAVEfmt " +
                               std::string("\x10\0\0\0\x01\0\x02\0", 8) +
                               std::string("\x22\x56\0\0", 4) +    // 22050 frames a second
                               std::string("\x88\x58\x01\0", 4) +  // 88200 bytes a second
                               std::string("\x04\0\x10\0", 4) +    // 4 bytes a frame, 16 bits
                               "data" + std::string("\x08\0\0\0", 4) +
                               std::string("\x01\0\xFF\xFF\x34\x12\0\x80", 8);
  EXPECT_EQ(file, expected);
}

TEST(WavFile, MonoWithNoSamplesIsTheHeaderAlone) {
  const std::string file = WavFile({}, 1, 8000);
  // Ends the test on a wrong size, since substr throws when its start lies past the end.
  ASSERT_EQ(file.size(), 44u);
  EXPECT_EQ(file.substr(4, 4), std::string("\x24\0\0\0", 4));
  EXPECT_EQ(file.substr(22, 2), std::string("\x01\0", 2));
  EXPECT_EQ(file.substr(32, 2), std::string("\x02\0", 2));
  EXPECT_EQ(file.substr(40, 4), std::string("\0\0\0\0", 4));
}

}  // namespace
}  // namespace traccia
