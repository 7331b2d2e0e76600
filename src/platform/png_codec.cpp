// SPDX-License-Identifier: GPL-2.0-or-later
// The PNG encoder and decoder, in memory: the files are written elsewhere (png.cpp).
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "platform/png.h"

namespace traccia {

namespace {

// libpng's own handlers print to standard error; the callers report failures themselves.
void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void SilentWarning(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void NoFlush(png_structp) {}

struct Reading {
  std::string_view bytes;
  std::size_t position = 0;
};

void TakeBytes(png_structp png, png_bytep data, png_size_t size) {
  Reading* reading = static_cast<Reading*>(png_get_io_ptr(png));
  if (reading->bytes.size() - reading->position < size) png_error(png, "cut short");
  std::memcpy(data, reading->bytes.data() + reading->position, size);
  reading->position += size;
}

// Two colour numbers a byte, the left one in the high half, as a 4-bit PNG row holds them.
// libpng's own packing goes bit by bit and costs more than the compression; this loop is
// vectorized.
void PackRow(const png_byte* __restrict pixels, int width, png_byte* __restrict packed) {
  const int pairs = width / 2;
  for (int i = 0; i < pairs; ++i) packed[i] = png_byte((pixels[2 * i] & 0x0F) << 4 | (pixels[2 * i + 1] & 0x0F));
  if (width % 2 != 0) packed[pairs] = png_byte((pixels[width - 1] & 0x0F) << 4);
}

// libpng reports errors by longjmp: the functions that call it hold only plain data, so that
// nothing with a destructor is jumped over.
bool EncodeRows(const IndexedImage& image, png_bytep* rows, std::string* bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // Obtained before the jump point is set, so that the error path can release it.
  png_bytep packed = static_cast<png_bytep>(png_malloc_warn(png, png_alloc_size_t(image.width + 1) / 2));
  if (info == nullptr || packed == nullptr || setjmp(png_jmpbuf(png))) {
    png_free(png, packed);
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, bytes, AppendBytes, NoFlush);
  // Sixteen colours fit in 4 bits: half the bytes to compress. Deflate is the dearest step of
  // writing a picture, and at its fastest level a plot still takes only a few kilobytes.
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = png_byte(kPalette[i] >> 16);
    palette[i].green = png_byte(kPalette[i] >> 8);
    palette[i].blue = png_byte(kPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    PackRow(rows[y], image.width, packed);
    png_write_row(png, packed);
  }
  png_write_end(png, nullptr);
  png_free(png, packed);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Fills image from an 8-bit (after unpacking) palette PNG; false if the bytes are not one.
bool DecodeRows(Reading* reading, IndexedImage* image, std::vector<png_bytep>* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, reading, TakeBytes);
  png_read_info(png, info);
  bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  png_colorp palette = nullptr;
  int paletteSize = 0;
  if (ok) ok = png_get_PLTE(png, info, &palette, &paletteSize) != 0 && paletteSize <= 16;
  for (int i = 0; ok && i < paletteSize; ++i)
    ok = (uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 | palette[i].blue) == kPalette[i];
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  ok = ok && width > 0 && height > 0 && width <= 8192 && height <= 8192;
  if (!ok) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  png_read_update_info(png, info);
  image->width = int(width);
  image->height = int(height);
  image->pixels.assign(std::size_t(width) * height, 0);
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = image->pixels.data() + std::size_t(y) * width;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool EncodeIndexedPng(const IndexedImage& image, std::string* bytes) {
  bytes->clear();
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    return false;
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y)
    rows[y] = const_cast<png_bytep>(image.pixels.data() + std::size_t(y) * image.width);
  return EncodeRows(image, rows.data(), bytes);
}

std::optional<IndexedImage> DecodeIndexedPng(std::string_view bytes) {
  Reading reading{bytes};
  IndexedImage image;
  std::vector<png_bytep> rows;
  if (!DecodeRows(&reading, &image, &rows)) return std::nullopt;
  return image;
}

}  // namespace traccia
