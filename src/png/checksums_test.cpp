// SPDX-License-Identifier: GPL-2.0-or-later
// Both checksums against zlib's, at every length around the blocks and runs they are computed in.
#include "png/checksums.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace traccia {
namespace {

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

TEST(Checksums, TheStandardCheckValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(Crc32(0, Bytes(digits), digits.size()), 0xCBF43926u);
  EXPECT_EQ(Adler32(1, Bytes("Wikipedia"), 9), 0x11E60398u);
  EXPECT_EQ(Crc32(0, nullptr, 0), 0u);
  EXPECT_EQ(Adler32(1, nullptr, 0), 1u);
}

// All 0xFF is the worst case for overflow of the sums within a run of blocks.
TEST(Checksums, AreZlibsAtEveryLengthAndSplitAnywhere) {
  std::mt19937 random(7);
  for (const bool saturated : {false, true}) {
    std::vector<unsigned char> data(3 * 5552 + 100);
    for (unsigned char& byte : data) byte = saturated ? 0xFF : static_cast<unsigned char>(random());
    for (const std::size_t size : {1u, 15u, 16u, 17u, 31u, 5551u, 5552u, 5553u, 5552u * 2 + 33u, 3u * 5552 + 100}) {
      SCOPED_TRACE(std::to_string(size) + (saturated ? " of 0xFF" : " random"));
      const uLong zlibAdler = adler32(1, data.data(), uInt(size));
      const uLong zlibCrc = crc32(0, data.data(), uInt(size));
      EXPECT_EQ(Adler32(1, data.data(), size), zlibAdler);
      EXPECT_EQ(Crc32(0, data.data(), size), zlibCrc);
      // Unaligned starts, and a value carried on from the bytes before.
      for (const std::size_t split : {std::size_t(1), size / 3, size - 1}) {
        EXPECT_EQ(Adler32(Adler32(1, data.data(), split), data.data() + split, size - split), zlibAdler);
        EXPECT_EQ(Crc32(Crc32(0, data.data(), split), data.data() + split, size - split), zlibCrc);
      }
    }
  }
}

}  // namespace
}  // namespace traccia
