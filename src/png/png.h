// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/indexed_image.h"

namespace traccia {

// What a PNG says beside its pixels: the colours its indexes stand for, texts (tEXt: a
// keyword and Latin-1 text) and the pixels' density (pHYs, pixels a metre; 0 for none). None
// of them changes the picture's data (IDAT).
struct PngFacts {
  std::array<uint32_t, 16> palette = kPalette;  // 0xRRGGBB
  std::vector<std::pair<std::string, std::string>> texts;
  uint32_t pixelsPerMetre = 0;
};

// An indexed-colour PNG with the PC palette, so that each pixel's index is its colour number:
// the file's bytes, made in memory. False when the image is malformed (no pixels, or not
// width x height of them) or it cannot be encoded.
bool EncodeIndexedPng(const IndexedImage& image, std::string* bytes);
// The same bytes, the rows packed in the image's own pixels, which are gone afterwards: no
// second buffer the size of the picture is asked of the system (38 fresh pages for a plot).
bool EncodeIndexedPng(IndexedImage&& image, std::string* bytes);
// The same, saying facts.
bool EncodeIndexedPng(IndexedImage&& image, const PngFacts& facts, std::string* bytes);

// The encoded image written to path as OutputFile writes (see files/output_file.h). False,
// with the reason, when it cannot be.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error = nullptr);
bool WriteIndexedPng(const std::string& path, IndexedImage&& image, std::string* error = nullptr);
bool WriteIndexedPng(const std::string& path, IndexedImage&& image, const PngFacts& facts, std::string* error);

}  // namespace traccia
