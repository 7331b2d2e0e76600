#pragma once

#include <optional>
#include <string>

#include "devices/indexed_image.h"

namespace traccia {

// An indexed-colour PNG with the PC palette, so that each pixel's index is its colour number.
// False (and nothing left half written under path) when the file cannot be written.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image);
// Reads back such a PNG (tests, comparisons); nullopt when it is not one.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path);

}  // namespace traccia
