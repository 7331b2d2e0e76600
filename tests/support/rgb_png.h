// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Any PNG read as 8-bit RGB, for pictures the program did not write itself (screenshots,
// decoded sixel streams).

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace traccia::support {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

inline bool ReadRgbPng(const std::string& path, RgbImage* image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image->width = int(png.width);
  image->height = int(png.height);
  image->rgb.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr) != 0;
}

// Whether two colours are the same but for the rounding of percent colour steps.
inline bool NearColour(uint32_t a, uint32_t b) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int difference = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
    if (difference > 3 || difference < -3) return false;
  }
  return true;
}

}  // namespace traccia::support
