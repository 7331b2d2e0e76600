// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/indexed_image.h"

namespace traccia {

// The program's PNGs read back by libpng, a decoder other than the program's own encoder: the
// pixels as colour numbers. nullopt when the bytes are not an indexed PNG whose palette is the
// PC palette, entry for entry, so that a pixel's index is its colour.
std::optional<IndexedImage> DecodeIndexedPng(std::string_view bytes);
// The same for the file at path; nullopt also when it cannot be read.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path);

// An indexed PNG of any palette, with what libpng reads beside its pixels.
struct PngRead {
  IndexedImage image;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  std::vector<std::pair<std::string, std::string>> texts;  // tEXt keyword and text
  bool hasPhys = false;
  uint32_t pixelsPerUnitX = 0, pixelsPerUnitY = 0;
  int unit = -1;  // PNG_RESOLUTION_METER, PNG_RESOLUTION_UNKNOWN
  uint32_t Colour(int x, int y) const { return palette.at(image.pixels.at(std::size_t(y * image.width + x))); }
};
std::optional<PngRead> DecodeAnyIndexedPng(std::string_view bytes);

}  // namespace traccia
