// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/sixel_picture.h"

#include <sixel.h>

#include <array>

namespace traccia {

namespace {

// Encodes a 16-colour indexed image as sixel text through libsixel, and scales such images by
// nearest neighbour. SixelPicture hands the library the palette and the pixels, and libsixel
// passes the encoded pieces to AppendToString, which gathers them in the caller's string.
int AppendToString(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, std::size_t(size));
  return size;
}

std::array<unsigned char, 16 * 3> PaletteBytes() {
  std::array<unsigned char, 16 * 3> bytes{};
  for (std::size_t i = 0; i < 16; ++i) {
    // The casts keep the low eight bits: 0xAA5500 becomes AA, 55, 00.
    bytes[i * 3] = static_cast<unsigned char>(kPalette[i] >> 16);
    bytes[i * 3 + 1] = static_cast<unsigned char>(kPalette[i] >> 8);
    bytes[i * 3 + 2] = static_cast<unsigned char>(kPalette[i]);
  }
  return bytes;
}

}  // namespace

IndexedImage ScaleNearest(const IndexedImage& image, int width, int height) {
  IndexedImage scaled{width, height, std::vector<uint8_t>(std::size_t(width) * std::size_t(height))};
  std::vector<int> sourceColumn(std::size_t(width), 0);
  // Shrinking 640 columns to 512 takes column 511 from 511 * 640 / 512 = 638, rounded down. As x <
  // width, the result stays below image.width, and the 64-bit product cannot overflow.
  for (int x = 0; x < width; ++x) sourceColumn[std::size_t(x)] = int(int64_t(x) * image.width / width);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = image.pixels.data() + std::size_t(int64_t(y) * image.height / height) * std::size_t(image.width);
    uint8_t* to = scaled.pixels.data() + std::size_t(y) * std::size_t(width);
    for (int x = 0; x < width; ++x) to[x] = from[sourceColumn[std::size_t(x)]];
  }
  return scaled;
}

bool SixelPicture(const IndexedImage& image, std::string* out, std::string* error) {
  // The callback only appends, and SixelPatches passes the same string for one part after another.
  out->clear();
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  SIXELSTATUS status = sixel_output_new(&output, AppendToString, out, nullptr);
  // Each step runs only if those before it succeeded; a failed status falls through to the
  // clean-up.
  if (SIXEL_SUCCEEDED(status)) status = sixel_dither_new(&dither, 16, nullptr);
  if (SIXEL_SUCCEEDED(status)) {
    std::array<unsigned char, 16 * 3> palette = PaletteBytes();
    sixel_dither_set_palette(dither, palette.data());
    // One byte a pixel, each an index into the 16 palette entries.
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    // libsixel takes the pixels as non-const but only reads them.
    status = sixel_encode(const_cast<unsigned char*>(image.pixels.data()), image.width, image.height, 8, dither, output);
  }
  // Released on success and failure alike; a null pointer marks an object that was not made.
  if (dither != nullptr) sixel_dither_unref(dither);
  if (output != nullptr) sixel_output_unref(output);
  if (SIXEL_FAILED(status)) {
    *error = std::string("cannot encode the sixel picture: ") + sixel_helper_format_error(status);
    return false;
  }
  return true;
}

}  // namespace traccia
