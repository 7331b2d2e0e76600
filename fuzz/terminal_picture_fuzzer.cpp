// SPDX-License-Identifier: GPL-2.0-or-later
// Any small picture of the 16 colours, at any size of the terminal's cells, through the kitty,
// iTerm2 and sixel encoders (tmux's wrapping too): each is made, whole, as one piece of
// synchronized output, and never holds a byte that would end the terminal's sequence early.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.h"
#include "machine/indexed_image.h"
#include "presenters/terminal/picture_area.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/protocol_choice.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  if (size < 6) return 0;
  IndexedImage image;
  image.width = 1 + data[0] % 64;
  image.height = 1 + data[1] % 48;
  constexpr PictureProtocol kProtocols[] = {PictureProtocol::kKitty, PictureProtocol::kIterm2, PictureProtocol::kSixel};
  const PictureProtocol protocol = kProtocols[data[2] % 3];
  const bool throughTmux = (data[2] & 0x80) != 0;
  TerminalGeometry geometry;
  geometry.columns = 1 + data[3] % 200;
  geometry.rows = 1 + data[4] % 80;
  geometry.cellWidth = data[5] % 24;
  geometry.cellHeight = data[5] % 24 == 0 ? 0 : 8 + data[5] % 17;
  image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = 6 + i < size ? data[6 + i] % 16 : 0;
  PictureArea area = FitPicture(geometry);
  if (area.pixelWidth <= 0 || area.pixelHeight <= 0) return 0;
  // Kept small, so that an input is quick: the encoders' loops are the same at any size.
  area.pixelWidth = std::min(area.pixelWidth, 256);
  area.pixelHeight = std::min(area.pixelHeight, 192);
  std::string out, error;
  Check(PictureFrame(image, ProtocolPlan{protocol, throughTmux}, area, &out, &error));
  Check(out.rfind(kBeginSynchronized, 0) == 0 && EndsWith(out, kEndSynchronized));
  const std::string body = out.substr(0, out.size() - std::string(kEndSynchronized).size());
  // The picture's own bytes are printable, or the escapes that frame it.
  for (char c : body) Check(c == '\x1b' || c == '\a' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) || c == '\r' || c == '\n');
  return 0;
}
