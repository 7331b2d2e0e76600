// SPDX-License-Identifier: GPL-2.0-or-later
// The PNG encoder, in memory: the chunks are written here around the deflated rows
// (row_deflate.h); the files are written elsewhere (png.cpp).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "png/big_endian.h"
#include "png/checksums.h"
#include "png/png.h"
#include "png/row_deflate.h"

namespace traccia {

namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type, and the CRC after the data

struct FreeBytes {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};
using Bytes = std::unique_ptr<unsigned char[], FreeBytes>;

// Left uninitialized: only the part that is written is ever touched, so the pages of a large
// buffer that stay unused are never given to the process.
Bytes Allocate(std::size_t size) { return Bytes(static_cast<unsigned char*>(std::malloc(size))); }

// A chunk whose data, size bytes, is already in place after its 8-byte head at chunk: the head
// and the CRC (of the type and the data) are filled in around it.
void FrameChunk(const char (&type)[5], std::size_t size, unsigned char* chunk) {
  PutBigEndian(static_cast<uint32_t>(size), chunk);
  for (int i = 0; i < 4; ++i) chunk[4 + i] = static_cast<unsigned char>(type[i]);
  PutBigEndian(static_cast<uint32_t>(Crc32(0, chunk + 4, 4 + size)), chunk + 8 + size);
}

// The header and the palette: 4-bit indexed colour, so that each pixel's index is its colour
// number and two of them share a byte. Then the facts' chunks, which come before the data.
std::size_t PutHeadChunks(int width, int height, const PngFacts& facts, unsigned char* out) {
  unsigned char* at = out;
  for (unsigned char byte : kSignature) *at++ = byte;
  PutBigEndian(static_cast<uint32_t>(width), at + 8);
  PutBigEndian(static_cast<uint32_t>(height), at + 12);
  const unsigned char rest[] = {4, 3, 0, 0, 0};  // bit depth, palette, deflate, adaptive filters, no interlace
  for (std::size_t i = 0; i < sizeof rest; ++i) at[16 + i] = rest[i];
  FrameChunk("IHDR", 13, at);
  at += kChunkFrame + 13;
  for (int i = 0; i < 16; ++i) {
    at[8 + 3 * i] = static_cast<unsigned char>(facts.palette[std::size_t(i)] >> 16);
    at[9 + 3 * i] = static_cast<unsigned char>(facts.palette[std::size_t(i)] >> 8);
    at[10 + 3 * i] = static_cast<unsigned char>(facts.palette[std::size_t(i)]);
  }
  FrameChunk("PLTE", 48, at);
  at += kChunkFrame + 48;
  if (facts.pixelsPerMetre != 0) {
    PutBigEndian(facts.pixelsPerMetre, at + 8);
    PutBigEndian(facts.pixelsPerMetre, at + 12);
    at[16] = 1;  // the unit is the metre
    FrameChunk("pHYs", 9, at);
    at += kChunkFrame + 9;
  }
  for (const auto& [keyword, text] : facts.texts) {
    std::memcpy(at + 8, keyword.data(), keyword.size());
    at[8 + keyword.size()] = 0;
    std::memcpy(at + 9 + keyword.size(), text.data(), text.size());
    FrameChunk("tEXt", keyword.size() + 1 + text.size(), at);
    at += kChunkFrame + keyword.size() + 1 + text.size();
  }
  return static_cast<std::size_t>(at - out);
}

std::size_t HeadSize(const PngFacts& facts) {
  std::size_t size = sizeof kSignature + kChunkFrame + 13 + kChunkFrame + 48;
  if (facts.pixelsPerMetre != 0) size += kChunkFrame + 9;
  for (const auto& [keyword, text] : facts.texts) size += kChunkFrame + keyword.size() + 1 + text.size();
  return size;
}

// Two colour numbers in a byte, the left one in the high half.
inline unsigned char PackPair(const uint8_t* pair) {
  return static_cast<unsigned char>((pair[0] & 0x0F) << 4 | (pair[1] & 0x0F));
}

// A row as PNG stores it: a filter byte (0, none: indexed colour gains nothing from the
// others) and the pixels two a byte. The pairs go in blocks of a fixed count, a loop that GCC
// vectorizes at -O2 as well as -O3: at -O2 (the Debian package's flags) it vectorizes only a
// loop with no scalar remainder, which a loop over the whole row has.
void PackRow(const uint8_t* __restrict pixels, int width, unsigned char* __restrict row) {
  constexpr int kBlock = 16;
  const int pairs = width / 2;
  row[0] = 0;
  unsigned char* const packed = row + 1;
  int i = 0;
  for (; i + kBlock <= pairs; i += kBlock)
    for (int j = 0; j < kBlock; ++j) packed[i + j] = PackPair(pixels + 2 * (i + j));
  for (; i < pairs; ++i) packed[i] = PackPair(pixels + 2 * i);
  if (width % 2 != 0) packed[pairs] = static_cast<unsigned char>((pixels[width - 1] & 0x0F) << 4);
}

bool Encodable(const IndexedImage& image) {
  // PNG's limit for either side is 2^31 - 1; the rows must also fit in memory.
  return image.width > 0 && image.height > 0 && image.width <= (1 << 24) && image.height <= (1 << 24) &&
         image.pixels.size() == std::size_t(image.width) * std::size_t(image.height);
}

std::size_t Stride(int width) { return 1 + (std::size_t(width) + 1) / 2; }

// The file around the packed rows (stride bytes each) of a width x height image.
bool EncodePackedRows(int width, int height, const unsigned char* rows, const PngFacts& facts, std::string* bytes) {
  const std::size_t rawSize = Stride(width) * std::size_t(height);
  // One buffer for the whole file, the data compressed straight into its IDAT chunk.
  const std::size_t bound = ZlibBound(rawSize);
  const std::size_t tail = 4 + kChunkFrame;  // IDAT's CRC, then IEND
  const Bytes file = Allocate(HeadSize(facts) + 8 + bound + tail);
  if (file == nullptr) return false;
  unsigned char* idat = file.get() + PutHeadChunks(width, height, facts, file.get());
  const std::size_t compressed = DeflateRows(rows, Stride(width), std::size_t(height), idat + 8);
  if (compressed > 0x7FFFFFFF) return false;
  FrameChunk("IDAT", compressed, idat);
  unsigned char* iend = idat + kChunkFrame + compressed;
  FrameChunk("IEND", 0, iend);
  bytes->assign(reinterpret_cast<const char*>(file.get()), static_cast<std::size_t>(iend + kChunkFrame - file.get()));
  return true;
}

// The rows packed into a buffer of their own, the image left as it is.
bool EncodeCopy(const IndexedImage& image, const PngFacts& facts, std::string* bytes) {
  bytes->clear();
  if (!Encodable(image)) return false;
  const std::size_t stride = Stride(image.width);
  const Bytes rows = Allocate(stride * std::size_t(image.height));
  if (rows == nullptr) return false;
  for (int y = 0; y < image.height; ++y)
    PackRow(image.pixels.data() + std::size_t(y) * std::size_t(image.width), image.width,
            rows.get() + std::size_t(y) * stride);
  return EncodePackedRows(image.width, image.height, rows.get(), facts, bytes);
}

}  // namespace

bool EncodeIndexedPng(const IndexedImage& image, std::string* bytes) { return EncodeCopy(image, PngFacts{}, bytes); }

bool EncodeIndexedPng(IndexedImage&& image, std::string* bytes) { return EncodeIndexedPng(std::move(image), PngFacts{}, bytes); }

bool EncodeIndexedPng(IndexedImage&& image, const PngFacts& facts, std::string* bytes) {
  bytes->clear();
  // A packed row is no longer than its pixels once the image is 2 wide: row y, packed through a
  // row of its own, then lands where only rows up to y were, all of them read already.
  if (!Encodable(image) || image.width < 2) return EncodeCopy(image, facts, bytes);
  const std::size_t stride = Stride(image.width);
  std::vector<unsigned char> packed(stride);
  unsigned char* pixels = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    PackRow(pixels + std::size_t(y) * std::size_t(image.width), image.width, packed.data());
    std::memcpy(pixels + std::size_t(y) * stride, packed.data(), stride);
  }
  const bool encoded = EncodePackedRows(image.width, image.height, pixels, facts, bytes);
  image.pixels.clear();
  return encoded;
}

}  // namespace traccia
