// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files: the encoder's bytes through OutputFile, and files read back whole.
#include "platform/png.h"

#include <fstream>
#include <sstream>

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

std::optional<IndexedImage> ReadIndexedPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return DecodeIndexedPng(bytes.str());
}

}  // namespace traccia
