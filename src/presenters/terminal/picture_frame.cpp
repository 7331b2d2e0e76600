// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_frame.h"


#include "png/png.h"
#include "presenters/terminal/picture_shrink.h"
#include "presenters/terminal/picture_streams.h"
#include "presenters/terminal/sixel_picture.h"

namespace traccia {

namespace {
// Encodes one frame for the protocol, without cursor moves or tmux wrapping, which PictureFrame
// adds.
bool Picture(const IndexedImage& whole, PictureProtocol protocol, const PictureArea& area,
             const std::optional<PlotBox>& readoutPanel, std::string* out, std::string* error) {
  // Smaller than the frame, the picture is made here, so that no line is lost; larger, the
  // terminal scales a PNG itself, while sixel pixels are repeated.
  IndexedImage shrunk;
  // May refer to either whole or shrunk, so shrunk has to live as long as frame is used.
  const IndexedImage& frame = ShrunkToArea(whole, area, readoutPanel, &shrunk);
  if (protocol == PictureProtocol::kSixel) {
    // A shrunk frame already has the area's size, so only an enlarged one is scaled: 640 x 480
    // over 1000 x 750 is, over 512 x 384 is not.
    if (frame.width == area.pixelWidth && frame.height == area.pixelHeight) return SixelPicture(frame, out, error);
    return SixelPicture(ScaleNearest(frame, area.pixelWidth, area.pixelHeight), out, error);
  }
  // Only kitty and iTerm2 get here: sixel has returned and PictureFrame turns symbols away.
  std::string png;
  if (!EncodeIndexedPng(frame, &png)) {
    *error = "cannot encode the plot as PNG";
    return false;
  }
  *out = protocol == PictureProtocol::kKitty ? KittyPicture(png, area) : Iterm2Picture(png, area);
  return true;
}
}  // namespace

const IndexedImage& ShrunkToArea(const IndexedImage& frame, const PictureArea& area,
                                 const std::optional<PlotBox>& readoutPanel, IndexedImage* shrunk) {
  // One side too small is enough to shrink both to the area's size.
  if (area.pixelWidth >= frame.width && area.pixelHeight >= frame.height) return frame;
  *shrunk = ShrinkKeepingLines(frame, area.pixelWidth, area.pixelHeight, readoutPanel);
  return *shrunk;
}

bool PictureFrame(const IndexedImage& frame, const ProtocolPlan& plan, const PictureArea& area, std::string* out,
                  std::string* error, const std::optional<PlotBox>& readoutPanel) {
  // Encoded apart from *out, which keeps its old contents if this fails.
  std::string picture;
  // The symbols test comes first, so Picture is not called for them; in the other failures Picture
  // has set the error itself.
  if (plan.protocol == PictureProtocol::kSymbols || !Picture(frame, plan.protocol, area, readoutPanel, &picture, error)) {
    if (plan.protocol == PictureProtocol::kSymbols) *error = "symbols are not a picture";
    return false;
  }
  out->clear();
  // The sequences around the picture take 26 bytes; tmux wrapping may need more, and the string
  // then grows.
  out->reserve(picture.size() + 64);
  *out += kBeginSynchronized;
  *out += "\x1b" "7\x1b[1;1H";
  *out += plan.throughTmux ? ForTmux(picture) : picture;
  *out += "\x1b" "8";
  *out += kEndSynchronized;
  return true;
}

std::string RemovePicture(const ProtocolPlan& plan) {
  if (plan.protocol != PictureProtocol::kKitty) return "";
  // The deletion takes the same way through tmux as the picture did.
  return plan.throughTmux ? ForTmux(KittyDelete()) : KittyDelete();
}

}  // namespace traccia
