// SPDX-License-Identifier: GPL-2.0-or-later
// One deflate block with the fixed codes of RFC 1951, 3.2.6. A plot's rows are long runs of one
// colour pair and rows equal to one close above (the grid and the area repeat every row or two),
// which matches at three distances find without hashing; a general match finder hashes every
// byte of those runs for nothing.
#include "platform/row_deflate.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/checksums.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace traccia {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;

// A code as it goes out: its bits in the order they are written (Huffman codes reversed, extra
// bits after), and how many.
struct Code {
  uint32_t bits = 0;
  uint32_t count = 0;
};

constexpr uint32_t Reversed(uint32_t code, uint32_t count) {
  uint32_t reversed = 0;
  for (uint32_t i = 0; i < count; ++i) reversed |= ((code >> i) & 1) << (count - 1 - i);
  return reversed;
}

// The fixed literal/length code: 0-143 in 8 bits from 0x30, 144-255 in 9 from 0x190, 256-279 in 7
// from 0, 280-287 in 8 from 0xC0.
constexpr Code FixedLiteral(uint32_t symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                    33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A match length's symbol and extra bits, 13 at most.
constexpr Code LengthCode(std::size_t length) {
  std::size_t k = kLengthBase.size() - 1;
  while (kLengthBase[k] > length) --k;
  const Code symbol = FixedLiteral(257 + static_cast<uint32_t>(k));
  return {symbol.bits | uint32_t(length - kLengthBase[k]) << symbol.count, symbol.count + kLengthExtra[k]};
}

// A distance's 5-bit code and extra bits, 18 at most.
constexpr Code DistanceCode(std::size_t distance) {
  std::size_t k = kDistanceBase.size() - 1;
  while (kDistanceBase[k] > distance) --k;
  return {Reversed(static_cast<uint32_t>(k), 5) | uint32_t(distance - kDistanceBase[k]) << 5,
          5u + kDistanceExtra[k]};
}

template <std::size_t N, typename Make>
constexpr std::array<Code, N> Table(Make make) {
  std::array<Code, N> table{};
  for (std::size_t i = 0; i < N; ++i) table[i] = make(i);
  return table;
}
constexpr auto kLiterals = Table<256>([](std::size_t byte) { return FixedLiteral(uint32_t(byte)); });
constexpr auto kLengths = Table<kMaxMatch + 1>([](std::size_t length) {
  return length < kMinMatch ? Code{} : LengthCode(length);
});

// Bits go out from the low end of each byte; up to 32 are held between stores.
class BitWriter {
 public:
  explicit BitWriter(unsigned char* out) : out_(out) {}
  void Put(Code code) {
    pending_ |= uint64_t(code.bits) << count_;
    count_ += code.count;
    if (count_ >= 32) {
      for (int i = 0; i < 4; ++i) out_[i] = static_cast<unsigned char>(pending_ >> (8 * i));
      out_ += 4;
      pending_ >>= 32;
      count_ -= 32;
    }
  }
  unsigned char* Flush() {
    for (; count_ > 0; count_ = count_ > 8 ? count_ - 8 : 0) {
      *out_++ = static_cast<unsigned char>(pending_);
      pending_ >>= 8;
    }
    return out_;
  }

 private:
  unsigned char* out_;
  uint64_t pending_ = 0;
  uint32_t count_ = 0;
};

// How many bytes from at equal those distance before, up to limit, sixteen at a time where the
// processor has SSE2 (every x86-64), else eight.
std::size_t MatchLength(const unsigned char* at, std::size_t distance, std::size_t limit) {
  const unsigned char* earlier = at - distance;
  std::size_t length = 0;
#if defined(__SSE2__)
  for (; length + 16 <= limit; length += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length));
    const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(earlier + length));
    const unsigned differing = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(here, there))) & 0xFFFF;
    if (differing != 0) return length + unsigned(__builtin_ctz(differing));
  }
#endif
  while (length + 8 <= limit) {
    uint64_t here;
    uint64_t there;
    std::memcpy(&here, at + length, 8);
    std::memcpy(&there, earlier + length, 8);
    if (here != there) {
      // Little-endian load: the first differing byte is the lowest differing one.
      if constexpr (std::endian::native == std::endian::little) return length + __builtin_ctzll(here ^ there) / 8;
      break;
    }
    length += 8;
  }
  while (length < limit && at[length] == earlier[length]) ++length;
  return length;
}

void PutBigEndian(uint32_t value, unsigned char* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

}  // namespace

std::size_t ZlibBound(std::size_t size) {
  // A byte takes at most 9 bits, as a literal or as its share of a match; then the block's 3 bits
  // and 7 of its end, the header and Adler-32.
  return size + size / 8 + 3 + 2 + 4;
}

std::size_t DeflateRows(const unsigned char* rows, std::size_t stride, std::size_t height, unsigned char* out) {
  const std::size_t size = stride * height;
  out[0] = 0x78;  // deflate with a 32 KB window
  out[1] = 0x01;  // the fastest level; 0x7801 is a multiple of 31, as the header must be
  // Candidates, cheapest code first, so that an equal length goes to the shorter code.
  std::array<std::size_t, 3> distances{1, stride, 2 * stride};
  std::array<Code, 3> distanceCodes{};
  std::size_t candidates = 0;
  for (std::size_t distance : distances)
    if (distance >= 1 && distance <= kWindow && (candidates == 0 || distance != distances[candidates - 1])) {
      distances[candidates] = distance;
      distanceCodes[candidates++] = DistanceCode(distance);
    }
  BitWriter bits(out + 2);
  bits.Put({0b011, 3});  // the last block, fixed codes
  for (std::size_t at = 0; at < size;) {
    const std::size_t limit = size - at < kMaxMatch ? size - at : kMaxMatch;
    std::size_t best = 0;
    std::size_t bestCandidate = 0;
    for (std::size_t c = 0; c < candidates && best < limit; ++c) {
      if (distances[c] > at) break;
      // A candidate that differs at the byte where the best so far ends cannot be longer.
      if (best > 0 && rows[at + best] != rows[at + best - distances[c]]) continue;
      const std::size_t length = MatchLength(rows + at, distances[c], limit);
      if (length > best) {
        best = length;
        bestCandidate = c;
      }
    }
    if (best >= kMinMatch) {
      bits.Put(kLengths[best]);
      bits.Put(distanceCodes[bestCandidate]);
      at += best;
    } else {
      bits.Put(kLiterals[rows[at]]);
      ++at;
    }
  }
  bits.Put(FixedLiteral(256));  // end of block
  unsigned char* end = bits.Flush();
  PutBigEndian(Adler32(1, rows, size), end);
  return static_cast<std::size_t>(end + 4 - out);
}

}  // namespace traccia
