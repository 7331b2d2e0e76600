// SPDX-License-Identifier: GPL-2.0-or-later
// The rows' zlib streams inflated by zlib, a decoder other than this encoder: each gives back its
// rows exactly, within the bound, whatever the rows are.
#include "png/row_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace traccia {
namespace {

enum class Block { kFixed = 1, kFitted = 2 };  // the block type, as the stream's first bits give it

struct Rows {
  std::string name;
  std::size_t stride, height;
  std::function<unsigned char(std::size_t x, std::size_t y)> byte;
  Block block;  // a few bytes are cheaper in the fixed codes than with a header of their own
};

std::vector<unsigned char> Inflated(const std::vector<unsigned char>& stream, std::size_t size, int* result) {
  std::vector<unsigned char> out(size + 1);
  uLongf length = uLongf(out.size());
  *result = uncompress(out.data(), &length, stream.data(), uLong(stream.size()));
  out.resize(length);
  return out;
}

TEST(RowDeflate, InflatesToTheSameRowsWithinTheBound) {
  std::mt19937 random(11);
  const auto noise = [&random](std::size_t, std::size_t) { return static_cast<unsigned char>(random()); };
  const Rows cases[] = {
      {"nothing", 0, 0, nullptr, Block::kFixed},
      {"one byte", 1, 1, [](std::size_t, std::size_t) { return 7; }, Block::kFixed},
      {"a blank plot", 321, 480, [](std::size_t, std::size_t) { return 0; }, Block::kFitted},
      {"noise", 37, 50, noise, Block::kFitted},
      // Every literal in 9 bits: the bound's worst case.
      {"noise of 9-bit literals", 321, 40,
       [&random](std::size_t, std::size_t) { return static_cast<unsigned char>(144 + random() % 112); }, Block::kFitted},
      {"runs of every length about the longest match", 1000, 3,
       [](std::size_t x, std::size_t y) { return static_cast<unsigned char>((x / (255 + y)) % 2); }, Block::kFitted},
      {"rows repeating every other row", 321, 60,
       [](std::size_t x, std::size_t y) { return static_cast<unsigned char>(y % 2 == 0 ? x % 251 : x % 13); },
       Block::kFitted},
      {"rows of one byte", 1, 500, [](std::size_t, std::size_t y) { return static_cast<unsigned char>(y / 3); },
       Block::kFitted},
      {"rows of two bytes", 2, 300, [](std::size_t x, std::size_t y) { return static_cast<unsigned char>(x + y / 4); },
       Block::kFitted},
      // Two rows up is out of the window, and then one row up too.
      {"rows of 20,000 bytes", 20000, 4, [](std::size_t x, std::size_t y) { return static_cast<unsigned char>(x % 7 + y % 2); },
       Block::kFitted},
      {"rows of 40,000 bytes", 40000, 3, [](std::size_t x, std::size_t) { return static_cast<unsigned char>(x % 5 == 0); },
       Block::kFitted},
  };
  for (const Rows& rows : cases) {
    SCOPED_TRACE(rows.name);
    std::vector<unsigned char> data(rows.stride * rows.height);
    for (std::size_t y = 0; y < rows.height; ++y)
      for (std::size_t x = 0; x < rows.stride; ++x) data[y * rows.stride + x] = rows.byte(x, y);
    std::vector<unsigned char> stream(ZlibBound(data.size()));
    stream.resize(DeflateRows(data.data(), rows.stride, rows.height, stream.data()));
    EXPECT_LE(stream.size(), ZlibBound(data.size()));
    EXPECT_EQ(Block(stream.at(2) >> 1 & 3), rows.block);
    int result = Z_DATA_ERROR;
    EXPECT_EQ(Inflated(stream, data.size(), &result), data);
    EXPECT_EQ(result, Z_OK);
  }
}

// A plot is runs, and rows equal to the one or two above: it costs a few bits a row.
TEST(RowDeflate, PicturesOfRunsAndRepeatedRowsAreSmallerThanZlibsFastest) {
  const std::size_t stride = 321, height = 480;
  std::vector<unsigned char> data(stride * height);
  for (std::size_t y = 0; y < height; ++y)
    for (std::size_t x = 1; x < stride; ++x)
      data[y * stride + x] = static_cast<unsigned char>(y % 40 == 0 ? 0x77 : x % 40 == 0 || x == (y * 2) % 320 ? 0x70 : 0x33);
  std::vector<unsigned char> stream(ZlibBound(data.size()));
  stream.resize(DeflateRows(data.data(), stride, height, stream.data()));
  std::vector<unsigned char> zlibs(compressBound(uLong(data.size())));
  uLongf zlibSize = uLongf(zlibs.size());
  ASSERT_EQ(compress2(zlibs.data(), &zlibSize, data.data(), uLong(data.size()), 1), Z_OK);
  EXPECT_LT(stream.size(), zlibSize);
}

}  // namespace
}  // namespace traccia
