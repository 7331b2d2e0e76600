// SPDX-License-Identifier: GPL-2.0-or-later
#include "png/huffman_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace traccia {
namespace {

// Sum of 2^-length over the symbols that have a code: 1 exactly for a complete prefix code.
double KraftSum(const std::vector<uint8_t>& lengths) {
  double sum = 0;
  for (uint8_t length : lengths)
    if (length != 0) sum += 1.0 / double(uint64_t{1} << length);
  return sum;
}

TEST(HuffmanCode, LengthsMakeACompleteCodeWithinTheLimit) {
  std::vector<uint32_t> fibonacci(30);
  fibonacci[0] = fibonacci[1] = 1;
  for (std::size_t i = 2; i < fibonacci.size(); ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
  struct Case {
    std::string name;
    std::vector<uint32_t> counts;
    int maxBits;
  };
  const Case cases[] = {
      {"two symbols", {5, 0, 0, 9}, 15},
      {"even counts", std::vector<uint32_t>(19, 4), 7},
      // Unlimited, Fibonacci counts give a tree 29 deep: the limit must cut it.
      {"Fibonacci counts, 15 bits", fibonacci, 15},
      {"Fibonacci counts, 7 bits", std::vector<uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
      {"one frequent and many rare", [] {
         std::vector<uint32_t> counts(286, 1);
         counts[0] = 1000000;
         return counts;
       }(), 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> lengths(c.counts.size(), 99);
    CodeLengths(c.counts, c.maxBits, lengths);
    EXPECT_DOUBLE_EQ(KraftSum(lengths), 1.0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      EXPECT_EQ(lengths[s] == 0, c.counts[s] == 0) << "symbol " << s;
      EXPECT_LE(lengths[s], c.maxBits) << "symbol " << s;
    }
  }
}

// A code of one symbol, or none, is made complete with the first symbols that never occur.
TEST(HuffmanCode, FewerThanTwoSymbolsAreMadeUpToTwoOfOneBit) {
  const struct {
    std::vector<uint32_t> counts;
    std::vector<uint8_t> lengths;
  } cases[] = {
      {{0, 0, 7, 0}, {1, 0, 1, 0}},
      {{3, 0, 0, 0}, {1, 1, 0, 0}},
      {{0, 0, 0, 0}, {1, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> lengths(c.counts.size(), 99);
    CodeLengths(c.counts, 7, lengths);
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST(HuffmanCode, MoreFrequentSymbolsGetCodesNoLonger) {
  const std::vector<uint32_t> counts = {100, 1, 50, 2, 25, 4, 12, 8};
  std::vector<uint8_t> lengths(counts.size());
  CodeLengths(counts, 15, lengths);
  for (std::size_t a = 0; a < counts.size(); ++a)
    for (std::size_t b = 0; b < counts.size(); ++b) {
      if (counts[a] > counts[b]) {
        EXPECT_LE(lengths[a], lengths[b]) << a << " against " << b;
      }
    }
}

// RFC 1951's example (3.2.2): lengths (3, 3, 3, 3, 3, 2, 4, 4) give 010, 011, 100, 101, 110, 00,
// 1110, 1111, here bit-reversed as they are written.
TEST(HuffmanCode, CanonicalCodesAreTheRfcsExampleReversed) {
  const std::vector<uint8_t> lengths = {3, 3, 3, 3, 3, 2, 4, 4, 0};
  std::vector<uint16_t> codes(lengths.size());
  CanonicalCodes(lengths, codes);
  EXPECT_EQ(codes, (std::vector<uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111, 0}));
}

}  // namespace
}  // namespace traccia
