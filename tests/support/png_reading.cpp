// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/png_reading.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace traccia {

namespace {

// libpng's own handlers print to standard error; the callers report failures themselves.
void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Returning lets libpng carry on after a warning; the error handler must never return.
void SilentWarning(png_structp, png_const_charp) {}

// A cursor over bytes it does not own, which must outlive the decoding.
struct Reading {
  std::string_view bytes;
  std::size_t position = 0;
};

void TakeBytes(png_structp png, png_bytep data, png_size_t size) {
  Reading* reading = static_cast<Reading*>(png_get_io_ptr(png));
  // position never exceeds the size, so the subtraction cannot wrap. With 10 bytes and position 8,
  // a request for 4 fails, and png_error jumps away before the copy.
  if (reading->bytes.size() - reading->position < size) png_error(png, "cut short");
  std::memcpy(data, reading->bytes.data() + reading->position, size);
  reading->position += size;
}

// libpng reports errors by longjmp: this function holds only plain data, so that nothing with
// a destructor is jumped over. Fills the image from a palette PNG (unpacked to a byte a
// pixel), and its palette and facts; false if the bytes are not one, or its palette is not the
// PC palette when pcPalette.
bool DecodeRows(Reading* reading, bool pcPalette, PngRead* read, std::vector<png_bytep>* rows) {
  IndexedImage* image = &read->image;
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
  for (int i = 0; ok && i < paletteSize; ++i) {
    read->palette.push_back(uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 | palette[i].blue);
    ok = !pcPalette || read->palette.back() == kPalette[std::size_t(i)];
  }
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
  png_read_end(png, info);
  png_textp texts = nullptr;
  const int textCount = png_get_text(png, info, &texts, nullptr);
  for (int i = 0; i < textCount; ++i) read->texts.emplace_back(texts[i].key, std::string(texts[i].text, texts[i].text_length));
  int unit = 0;
  read->hasPhys = png_get_pHYs(png, info, &read->pixelsPerUnitX, &read->pixelsPerUnitY, &unit) != 0;
  read->unit = unit;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::optional<IndexedImage> DecodeIndexedPng(std::string_view bytes) {
  Reading reading{bytes};
  PngRead read;
  std::vector<png_bytep> rows;
  if (!DecodeRows(&reading, true, &read, &rows)) return std::nullopt;
  return std::move(read.image);
}

std::optional<PngRead> DecodeAnyIndexedPng(std::string_view bytes) {
  Reading reading{bytes};
  PngRead read;
  std::vector<png_bytep> rows;
  if (!DecodeRows(&reading, false, &read, &rows)) return std::nullopt;
  return read;
}

std::optional<IndexedImage> ReadIndexedPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return DecodeIndexedPng(bytes.str());
}

}  // namespace traccia
