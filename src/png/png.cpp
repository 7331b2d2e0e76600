// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files: the encoder's bytes through OutputFile.
#include "png/png.h"

#include <utility>

#include "files/output_file.h"

namespace traccia {

namespace {

// Each overload encodes the whole picture in memory, then leaves the outcome to one helper, so a
// failed encoding never reaches WriteOutputFile. A null error is pointed at a local string,
// letting the message be written without further checks.
bool WriteEncoded(const std::string& path, bool encoded, const std::string& bytes, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (!encoded) {
    *error = "cannot write " + OutputName(path) + ": the picture has no pixels to encode";
    return false;
  }
  return WriteOutputFile(path, bytes, error);
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error) {
  std::string bytes;
  const bool encoded = EncodeIndexedPng(image, &bytes);
  return WriteEncoded(path, encoded, bytes, error);
}

bool WriteIndexedPng(const std::string& path, IndexedImage&& image, std::string* error) {
  return WriteIndexedPng(path, std::move(image), PngFacts{}, error);
}

// The encoder takes over the caller's pixels, so they are gone even if writing the file then
// fails.
bool WriteIndexedPng(const std::string& path, IndexedImage&& image, const PngFacts& facts, std::string* error) {
  std::string bytes;
  const bool encoded = EncodeIndexedPng(std::move(image), facts, &bytes);
  return WriteEncoded(path, encoded, bytes, error);
}

}  // namespace traccia
