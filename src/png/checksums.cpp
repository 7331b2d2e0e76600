// SPDX-License-Identifier: GPL-2.0-or-later
// The CRC covers the few kilobytes of compressed data, eight bytes a step; Adler-32 covers every
// byte of the image's rows (154 KB for a plot), so it takes 16 at a time where the processor has
// SSE2, which every x86-64 has.
#include "png/checksums.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace traccia {

namespace {

// Table k gives the CRC of a byte followed by k zero bytes, so that eight bytes are taken in
// one step of eight independent lookups ("slicing by 8") rather than eight dependent ones.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;
constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (uint32_t n = 0; n < 256; ++n) tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
  return tables;
}
constexpr CrcTables kCrcTables = MakeCrcTables();

constexpr uint32_t kAdlerModulus = 65521;
// The most bytes whose sums cannot overflow 32 bits before they are reduced (RFC 1950's NMAX).
constexpr std::size_t kAdlerRun = 5552;

void AdlerBytes(uint32_t* a, uint32_t* b, const unsigned char* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    *a += bytes[i];
    *b += *a;
  }
}

#if defined(__SSE2__)
// Blocks of 16 bytes x0..x15: b gains 16a + 16x0 + 15x1 + ... + x15, and a gains their sum.
// Over a run of blocks, the a's the blocks start from are summed apart (starts) and added to b
// sixteen times over at the end.
void AdlerBlocks(uint32_t* a, uint32_t* b, const unsigned char* bytes, std::size_t blocks) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i highWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i lowWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  __m128i sums = zero;
  __m128i starts = zero;
  __m128i weighted = zero;
  for (std::size_t i = 0; i < blocks; ++i) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    starts = _mm_add_epi32(starts, sums);
    sums = _mm_add_epi32(sums, _mm_sad_epu8(block, zero));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(block, zero), highWeights));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(block, zero), lowWeights));
  }
  alignas(16) uint32_t lanes[3][4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), sums);
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), starts);
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
  uint64_t total[3] = {};
  for (int v = 0; v < 3; ++v)
    for (uint32_t lane : lanes[v]) total[v] += lane;
  const uint64_t newB = *b + 16 * blocks * uint64_t(*a) + 16 * total[1] + total[2];
  *a = static_cast<uint32_t>((*a + total[0]) % kAdlerModulus);
  *b = static_cast<uint32_t>(newB % kAdlerModulus);
}
#endif

}  // namespace

uint32_t Crc32(uint32_t crc, const unsigned char* bytes, std::size_t size) {
  const CrcTables& t = kCrcTables;
  crc = ~crc;
  for (; size >= 8; size -= 8, bytes += 8) {
    const uint32_t low = crc ^ (uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                uint32_t(bytes[3]) << 24);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
  }
  for (; size > 0; --size, ++bytes) crc = t[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(uint32_t adler, const unsigned char* bytes, std::size_t size) {
  uint32_t a = adler & 0xFFFF;
  uint32_t b = adler >> 16;
  while (size > 0) {
    std::size_t run = size < kAdlerRun ? size : kAdlerRun;
#if defined(__SSE2__)
    const std::size_t blocks = run / 16;
    AdlerBlocks(&a, &b, bytes, blocks);
    bytes += 16 * blocks;
    size -= 16 * blocks;
    run -= 16 * blocks;
#endif
    AdlerBytes(&a, &b, bytes, run);
    a %= kAdlerModulus;
    b %= kAdlerModulus;
    bytes += run;
    size -= run;
  }
  return b << 16 | a;
}

}  // namespace traccia
