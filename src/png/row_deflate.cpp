// SPDX-License-Identifier: GPL-2.0-or-later
// One deflate block (RFC 1951). A plot's rows are long runs of one colour pair and rows equal to
// one close above (the grid and the area repeat every row or two), which matches at three
// distances find without hashing; a general match finder hashes every byte of those runs for
// nothing. A plot has a few thousand symbols, most of them few distinct lengths and colour pairs,
// so codes made for them (3.2.7) save a third over the fixed ones (3.2.6), and cost only a pass
// over the symbols' counts.
#include "png/row_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "png/big_endian.h"
#include "png/checksums.h"
#include "png/huffman_code.h"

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

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                    33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// 0-255 bytes, 256 the end, 257-285 lengths; 286 and 287 are never used, but the fixed code
// counts them, so its canonical codes come out right only with them.
constexpr std::size_t kLiteralSymbols = 288;
constexpr std::size_t kLiteralsInHeader = 286;  // the most a dynamic header may give
constexpr std::size_t kDistanceSymbols = 30;
constexpr uint32_t kEndOfBlock = 256;

// A match length or a distance as a symbol of its alphabet and the extra bits after its code.
struct Coded {
  uint32_t symbol = 0;
  Code extra;
};

constexpr Coded LengthSymbol(std::size_t length) {
  std::size_t k = kLengthBase.size() - 1;
  while (kLengthBase[k] > length) --k;
  return {257 + uint32_t(k), {uint32_t(length - kLengthBase[k]), kLengthExtra[k]}};
}

constexpr Coded DistanceSymbol(std::size_t distance) {
  std::size_t k = kDistanceBase.size() - 1;
  while (kDistanceBase[k] > distance) --k;
  return {uint32_t(k), {uint32_t(distance - kDistanceBase[k]), kDistanceExtra[k]}};
}

constexpr std::array<Coded, kMaxMatch + 1> kLengthSymbols = [] {
  std::array<Coded, kMaxMatch + 1> table{};
  for (std::size_t length = kMinMatch; length <= kMaxMatch; ++length) table[length] = LengthSymbol(length);
  return table;
}();

// The lengths of the fixed codes (RFC 1951, 3.2.6), whose canonical codes are the fixed codes.
void FixedLengths(std::span<uint8_t> literals, std::span<uint8_t> distances) {
  for (std::size_t s = 0; s < literals.size(); ++s) literals[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  std::fill(distances.begin(), distances.end(), uint8_t{5});
}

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

// The rows as deflate's symbols: a literal byte, or a match of a length at one of the candidate
// distances, with how often each symbol of both alphabets occurs.
struct Parse {
  // A literal is its byte; a match is kMatch | candidate << 9 | length.
  static constexpr uint32_t kMatch = 1u << 16;
  std::vector<uint32_t> symbols;
  std::array<Coded, 3> distances{};
  std::array<uint32_t, kLiteralSymbols> literalCounts{};
  std::array<uint32_t, kDistanceSymbols> distanceCounts{};
};

Parse ParseRows(const unsigned char* rows, std::size_t stride, std::size_t size) {
  Parse parse;
  // A plot needs about one symbol for 40 bytes; room for more is only asked, never touched.
  parse.symbols.reserve(size / 16 + 16);
  // Candidates, cheapest code first, so that an equal length goes to the shorter code.
  std::array<std::size_t, 3> distances{1, stride, 2 * stride};
  std::size_t candidates = 0;
  for (std::size_t distance : distances)
    if (distance >= 1 && distance <= kWindow && (candidates == 0 || distance != distances[candidates - 1])) {
      distances[candidates] = distance;
      parse.distances[candidates++] = DistanceSymbol(distance);
    }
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
      parse.symbols.push_back(Parse::kMatch | uint32_t(bestCandidate) << 9 | uint32_t(best));
      ++parse.literalCounts[kLengthSymbols[best].symbol];
      ++parse.distanceCounts[parse.distances[bestCandidate].symbol];
      at += best;
    } else {
      parse.symbols.push_back(rows[at]);
      ++parse.literalCounts[rows[at]];
      ++at;
    }
  }
  ++parse.literalCounts[kEndOfBlock];
  return parse;
}

// The codes of one block, as lengths of both alphabets and the codes they give.
struct BlockCodes {
  std::array<uint8_t, kLiteralSymbols> literalLengths{};
  std::array<uint8_t, kDistanceSymbols> distanceLengths{};
  std::array<uint16_t, kLiteralSymbols> literalCodes{};
  std::array<uint16_t, kDistanceSymbols> distanceCodes{};
  void MakeCodes() {
    CanonicalCodes(literalLengths, literalCodes);
    CanonicalCodes(distanceLengths, distanceCodes);
  }
};

// The code lengths of a dynamic block's header, run-length coded (RFC 1951, 3.2.7): 0-15 a
// length, 16 the last one again 3-6 times, 17 zeros 3-10 times, 18 zeros 11-138 times.
struct LengthRun {
  uint8_t symbol;
  Code extra;
};
std::vector<LengthRun> RunLengthCoded(const std::vector<uint8_t>& lengths) {
  std::vector<LengthRun> runs;
  for (std::size_t at = 0; at < lengths.size();) {
    const uint8_t value = lengths[at];
    std::size_t run = 1;
    while (at + run < lengths.size() && lengths[at + run] == value) ++run;
    at += run;
    if (value == 0) {
      for (; run >= 11; run -= std::min<std::size_t>(run, 138))
        runs.push_back({18, {uint32_t(std::min<std::size_t>(run, 138) - 11), 7}});
      if (run >= 3) {
        runs.push_back({17, {uint32_t(run - 3), 3}});
        run = 0;
      }
    } else {
      runs.push_back({value, {}});
      for (--run; run >= 3; run -= std::min<std::size_t>(run, 6))
        runs.push_back({16, {uint32_t(std::min<std::size_t>(run, 6) - 3), 2}});
    }
    for (; run > 0; --run) runs.push_back({value, {}});
  }
  return runs;
}

constexpr std::array<uint8_t, 19> kLengthCodeOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A dynamic block's header, made but not yet written, and what it costs.
struct DynamicHeader {
  // How many lengths of each it holds, trailing zeros left out: HLIT + 257, HDIST + 1, HCLEN + 4.
  std::size_t literals = kLiteralsInHeader;
  std::size_t distances = kDistanceSymbols;
  std::size_t lengthCodes = kLengthCodeOrder.size();
  std::vector<LengthRun> runs;
  std::array<uint8_t, 19> runLengths{};
  std::array<uint16_t, 19> runCodes{};
  uint64_t bits = 0;
};

DynamicHeader MakeHeader(const BlockCodes& codes) {
  DynamicHeader header;
  while (header.literals > 257 && codes.literalLengths[header.literals - 1] == 0) --header.literals;
  while (header.distances > 1 && codes.distanceLengths[header.distances - 1] == 0) --header.distances;
  std::vector<uint8_t> all(codes.literalLengths.begin(), codes.literalLengths.begin() + std::ptrdiff_t(header.literals));
  all.insert(all.end(), codes.distanceLengths.begin(), codes.distanceLengths.begin() + std::ptrdiff_t(header.distances));
  header.runs = RunLengthCoded(all);
  std::array<uint32_t, 19> counts{};
  for (const LengthRun& run : header.runs) ++counts[run.symbol];
  CodeLengths(counts, 7, header.runLengths);
  CanonicalCodes(header.runLengths, header.runCodes);
  while (header.lengthCodes > 4 && header.runLengths[kLengthCodeOrder[header.lengthCodes - 1]] == 0) --header.lengthCodes;
  header.bits = 5 + 5 + 4 + 3 * header.lengthCodes;
  for (const LengthRun& run : header.runs) header.bits += header.runLengths[run.symbol] + run.extra.count;
  return header;
}

// What the block's data costs in bits with codes.
uint64_t DataBits(const Parse& parse, const BlockCodes& codes) {
  uint64_t bits = 0;
  for (std::size_t s = 0; s < kLiteralSymbols; ++s) {
    const uint64_t extra = s >= 257 && s < kLiteralsInHeader ? kLengthExtra[s - 257] : 0;
    bits += uint64_t(parse.literalCounts[s]) * (codes.literalLengths[s] + extra);
  }
  for (std::size_t s = 0; s < kDistanceSymbols; ++s)
    bits += uint64_t(parse.distanceCounts[s]) * (codes.distanceLengths[s] + kDistanceExtra[s]);
  return bits;
}

// One last block, with codes fitted to the symbols when their header costs less than it saves
// over the fixed codes, which a small or even image may prefer.
void WriteBlock(const Parse& parse, BitWriter* bits) {
  BlockCodes fixed;
  FixedLengths(fixed.literalLengths, fixed.distanceLengths);
  BlockCodes fitted;
  CodeLengths(parse.literalCounts, 15, fitted.literalLengths);
  CodeLengths(parse.distanceCounts, 15, fitted.distanceLengths);
  const DynamicHeader header = MakeHeader(fitted);
  const bool useFitted = header.bits + DataBits(parse, fitted) < DataBits(parse, fixed);
  BlockCodes& codes = useFitted ? fitted : fixed;
  codes.MakeCodes();
  bits->Put({useFitted ? 0b101u : 0b011u, 3});  // the last block, with codes of its own or fixed
  if (useFitted) {
    bits->Put({uint32_t(header.literals - 257), 5});
    bits->Put({uint32_t(header.distances - 1), 5});
    bits->Put({uint32_t(header.lengthCodes - 4), 4});
    for (std::size_t i = 0; i < header.lengthCodes; ++i) bits->Put({header.runLengths[kLengthCodeOrder[i]], 3});
    for (const LengthRun& run : header.runs) {
      bits->Put({header.runCodes[run.symbol], header.runLengths[run.symbol]});
      if (run.extra.count != 0) bits->Put(run.extra);
    }
  }
  for (const uint32_t symbol : parse.symbols) {
    if ((symbol & Parse::kMatch) == 0) {
      bits->Put({codes.literalCodes[symbol], codes.literalLengths[symbol]});
      continue;
    }
    const Coded& length = kLengthSymbols[symbol & 0x1FF];
    const Coded& distance = parse.distances[(symbol >> 9) & 3];
    bits->Put({codes.literalCodes[length.symbol] | length.extra.bits << codes.literalLengths[length.symbol],
               codes.literalLengths[length.symbol] + length.extra.count});
    bits->Put({codes.distanceCodes[distance.symbol] | distance.extra.bits << codes.distanceLengths[distance.symbol],
               codes.distanceLengths[distance.symbol] + distance.extra.count});
  }
  bits->Put({codes.literalCodes[kEndOfBlock], codes.literalLengths[kEndOfBlock]});
}

}  // namespace

std::size_t ZlibBound(std::size_t size) {
  // The block is never longer than in the fixed codes, where a byte takes at most 9 bits, as a
  // literal or as its share of a match; then the block's 3 bits and 7 of its end, the header and
  // Adler-32.
  return size + size / 8 + 3 + 2 + 4;
}

std::size_t DeflateRows(const unsigned char* rows, std::size_t stride, std::size_t height, unsigned char* out) {
  const std::size_t size = stride * height;
  out[0] = 0x78;  // deflate with a 32 KB window
  out[1] = 0x01;  // the fastest level; 0x7801 is a multiple of 31, as the header must be
  const Parse parse = ParseRows(rows, stride, size);
  BitWriter bits(out + 2);
  WriteBlock(parse, &bits);
  unsigned char* end = bits.Flush();
  PutBigEndian(Adler32(1, rows, size), end);
  return static_cast<std::size_t>(end + 4 - out);
}

}  // namespace traccia
