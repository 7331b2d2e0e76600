// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files: the encoder's bytes through OutputFile.
#include "platform/png.h"

#include "platform/output_file.h"

namespace traccia {

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  std::string bytes;
  if (!EncodeIndexedPng(image, &bytes)) {
    *error = "cannot write " + OutputName(path) + ": the picture has no pixels to encode";
    return false;
  }
  return WriteOutputFile(path, bytes, error);
}

}  // namespace traccia
