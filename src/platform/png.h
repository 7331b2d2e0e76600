// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "devices/indexed_image.h"

namespace traccia {

// An indexed-colour PNG with the PC palette, so that each pixel's index is its colour number:
// the file's bytes, made in memory. False when the image is malformed (no pixels, or not
// width x height of them) or it cannot be encoded.
bool EncodeIndexedPng(const IndexedImage& image, std::string* bytes);

// The encoded image written to path as OutputFile writes (see platform/output_file.h). False,
// with the reason, when it cannot be.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error = nullptr);

}  // namespace traccia
