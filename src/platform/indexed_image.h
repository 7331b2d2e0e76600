#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace traccia {

// A picture whose pixels are colour numbers 0-15 of the PC palette.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row-major
};

// An indexed-colour PNG with the PC palette, so that each pixel's index is its colour number.
// False (and nothing left half written under path) when the file cannot be written.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image);
// Reads back such a PNG (tests, comparisons); nullopt when it is not one.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path);

// The 640 x 480 graphics frame of the display.
IndexedImage GraphicsImage(const Display& display);
// The 80 x 25 text cells drawn with the 8 x 16 text-mode font: 640 x 400.
IndexedImage RenderTextScreen(const Display& display);

}  // namespace traccia
