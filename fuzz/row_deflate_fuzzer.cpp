// SPDX-License-Identifier: GPL-2.0-or-later
// Any rows: the first two bytes give the row's length, the rest are the rows (a last partial
// row is dropped). zlib inflates the stream, checking its Adler-32, to exactly those rows, and
// the stream keeps within ZlibBound.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "check.h"
#include "png/row_deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::size_t stride = 1 + (std::size_t(data[0]) << 8 | data[1]);
  const std::size_t height = (size - 2) / stride;
  const unsigned char* rows = data + 2;
  const std::size_t length = stride * height;
  std::vector<unsigned char> stream(traccia::ZlibBound(length));
  const std::size_t written = traccia::DeflateRows(rows, stride, height, stream.data());
  Check(written <= stream.size());
  std::vector<unsigned char> inflated(length + 1);
  uLongf inflatedLength = uLongf(inflated.size());
  Check(uncompress(inflated.data(), &inflatedLength, stream.data(), uLong(written)) == Z_OK);
  Check(inflatedLength == length);
  for (std::size_t i = 0; i < length; ++i) Check(inflated[i] == rows[i]);
  return 0;
}
