// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the picture stream tests share: plot frames, decoders of the streams, and the frame
// compared with what a stream shows.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/devices.h"
#include "machine/indexed_image.h"
#include "plotter/plot.h"
#include "support/plot_testing.h"
#include "support/headless_in_memory.h"
#include "support/rgb_png.h"

namespace traccia::support {

// y = w^2 over -1 ... 1, the crosshair moved off the middle.
inline IndexedImage PlotFrame() {
  HeadlessInMemory presenter;
  Devices devices(presenter);
  DrawPlotOnSample(devices.graphics, OneCurve("-1", "1", [](Real x) { return x * x; }), 60);
  return GraphicsImage(devices.display);
}

// The same plot as the crosshair steps along it: the sample and the frame at each step, the
// plot opening at 100.
inline std::vector<std::pair<int, IndexedImage>> CrosshairStepFrames() {
  HeadlessInMemory presenter;
  Devices devices(presenter);
  const PlotCurves curves = OneCurve("-1", "1", [](Real x) { return x * x; });
  std::vector<std::pair<int, IndexedImage>> frames;
  for (int sample : {100, 101, 102, 60}) {
    DrawPlotOnSample(devices.graphics, curves, sample);
    frames.emplace_back(sample, GraphicsImage(devices.display));
  }
  return frames;
}

// How many of the frame's pixels the picture shown does not show in their colour, as same
// tells colours apart.
inline int Mismatches(const RgbImage& shown, const IndexedImage& frame, bool (*same)(uint32_t, uint32_t)) {
  int mismatches = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      mismatches += same(shown.At(x, y), kPalette[frame.pixels[std::size_t(y * frame.width + x)]]) ? 0 : 1;
  return mismatches;
}

inline std::string DecodeBase64(const std::string& text) {
  std::string bytes;
  uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    if (value < 0) continue;
    group = group << 6 | uint32_t(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(char(group >> bits & 0xFF));
    }
  }
  return bytes;
}

struct KittyChunk {
  std::string keys;
  std::string payload;
};

// The APC G chunks of a stream, in order.
inline std::vector<KittyChunk> KittyChunks(const std::string& stream) {
  std::vector<KittyChunk> chunks;
  for (std::size_t at = stream.find("\x1b_G"); at != std::string::npos; at = stream.find("\x1b_G", at)) {
    const std::size_t end = stream.find("\x1b\\", at);
    const std::string body = stream.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    chunks.push_back({body.substr(0, semicolon), semicolon == std::string::npos ? "" : body.substr(semicolon + 1)});
    at = end;
  }
  return chunks;
}

}  // namespace traccia::support
