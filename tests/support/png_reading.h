// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/indexed_image.h"

namespace traccia {

// The program's PNGs read back by libpng, a decoder other than the program's own encoder: the
// pixels as colour numbers. nullopt when the bytes are not an indexed PNG whose palette is the
// PC palette, entry for entry, so that a pixel's index is its colour.
std::optional<IndexedImage> DecodeIndexedPng(std::string_view bytes);
// The same for the file at path; nullopt also when it cannot be read.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path);

}  // namespace traccia
