// SPDX-License-Identifier: GPL-2.0-or-later
// Expression texts over domain texts, as traccia plot takes them, through the sampler, the plot
// drawing and the PNG encoder in memory. The input is the crosshair's sample (its first byte)
// and then EXPR1, [EXPR2,] LEFT and RIGHT, one per line. A request is refused with a reason or
// drawn as a 640 x 480 picture of the 16 colours, which encodes and decodes to the same pixels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/plot_picture.h"
#include "plot_input.h"
#include "png/png.h"
#include "support/png_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  if (size == 0) return 0;
  const int cursor = data[0] % kSampleCount;
  CurveRequest request;
  if (!ReadPlotInput(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), &request)) return 0;
  const IndexedImage image = DrawPlotPicture(request, cursor).image;
  Check(image.width == 640 && image.height == 480 && image.pixels.size() == 640u * 480u);
  for (uint8_t pixel : image.pixels) Check(pixel < 16);
  std::string png;
  Check(EncodeIndexedPng(image, &png));
  const std::optional<IndexedImage> back = DecodeIndexedPng(png);
  Check(back.has_value() && back->pixels == image.pixels);
  return 0;
}
