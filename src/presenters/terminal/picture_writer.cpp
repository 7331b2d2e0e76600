// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_writer.h"

#include "machine/display.h"
#include "presenters/terminal/kitty_patches.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/picture_streams.h"
#include "presenters/terminal/sixel_patches.h"

namespace traccia {

namespace {

// The frame as one picture, scaled to the area (by the terminal, or here where it is smaller).
class WholePictures : public PictureWriter {
 public:
  explicit WholePictures(const ProtocolPlan& plan) : plan_(plan) {}
  std::string Name() const override { return ProtocolName(plan_.protocol); }
  // Taking any area makes this the fallback at the end of every list, for when the patches refuse
  // an area.
  bool Fits(const PictureArea&, int, int) const override { return true; }
  bool Show(const IndexedImage& frame, const PictureArea& area, int, int, const std::optional<PlotBox>& readoutPanel,
            std::string* out, std::string* error) override {
    return PictureFrame(frame, plan_, area, out, error, readoutPanel);
  }
  // Only kitty leaves something to remove here; for sixel and iTerm2 this is empty, as repainting
  // the cells is enough.
  std::string Forget() override { return RemovePicture(plan_); }

 private:
  ProtocolPlan plan_;
};

// Patches need the picture at one pixel a pixel over whole cells, the frame no smaller.
bool PatchesFit(const PictureArea& area, int cellWidth, int cellHeight) {
  // An area 720 pixels wide is refused over the 640-pixel frame, since the patches are given a
  // frame that was shrunk or left alone, never enlarged.
  return area.pixelWidth <= kGraphicsWidth && KittyPatches::Fits(area, cellWidth, cellHeight);
}

// Keeps its patches from one Show to the next, so one writer must serve all the frames of a
// picture: a new one knows nothing of what is on the screen.
class KittyPatchWriter : public PictureWriter {
 public:
  std::string Name() const override { return "kitty a pezzi"; }
  bool Fits(const PictureArea& area, int cellWidth, int cellHeight) const override {
    return PatchesFit(area, cellWidth, cellHeight);
  }
  bool Show(const IndexedImage& frame, const PictureArea& area, int cellWidth, int cellHeight,
            const std::optional<PlotBox>& readoutPanel, std::string* out, std::string* error) override {
    // The frame is brought to the area's size first, so that a cell of cellWidth x cellHeight
    // covers just that many pixels of the picture the patches work on.
    return patches_.Write(ShrunkToArea(frame, area, readoutPanel, &shrunk_), area, cellWidth, cellHeight, out, error);
  }
  // Two removals in one string: the picture under kKittyImageId, then the patches' own pictures
  // placed over it.
  std::string Forget() override { return KittyDelete() + patches_.Forget(); }

 private:
  KittyPatches patches_;
  IndexedImage shrunk_;  // kept to reuse its memory
};

class SixelPatchWriter : public PictureWriter {
 public:
  std::string Name() const override { return "sixel a pezzi"; }
  bool Fits(const PictureArea& area, int cellWidth, int cellHeight) const override {
    // Sixel adds a rule of its own: 28 rows of 17 pixels pass the first test but fail the second,
    // as 476 is no multiple of the six-pixel band.
    return PatchesFit(area, cellWidth, cellHeight) && SixelPatches::Fits(area, cellWidth, cellHeight);
  }
  bool Show(const IndexedImage& frame, const PictureArea& area, int cellWidth, int cellHeight,
            const std::optional<PlotBox>& readoutPanel, std::string* out, std::string* error) override {
    // The area is not passed on: the shrunk picture already has its size.
    return patches_.Write(ShrunkToArea(frame, area, readoutPanel, &shrunk_), cellWidth, cellHeight, out, error);
  }
  std::string Forget() override {
    // Nothing is sent, yet the patches must still forget the picture, or the next Show would build
    // on cells that have since been repainted.
    patches_.Forget();
    return "";
  }

 private:
  SixelPatches patches_;
  IndexedImage shrunk_;
};

}  // namespace

std::vector<std::unique_ptr<PictureWriter>> PictureWritersFor(const ProtocolPlan& plan) {
  std::vector<std::unique_ptr<PictureWriter>> writers;
  // The list can be empty, so a caller must check before taking its front.
  if (plan.protocol == PictureProtocol::kSymbols) return writers;
  // The patches go straight to the terminal, never wrapped for tmux's passthrough.
  if (!plan.throughTmux && plan.protocol == PictureProtocol::kKitty) writers.push_back(std::make_unique<KittyPatchWriter>());
  if (!plan.throughTmux && plan.protocol == PictureProtocol::kSixel) writers.push_back(std::make_unique<SixelPatchWriter>());
  writers.push_back(std::make_unique<WholePictures>(plan));
  return writers;
}

}  // namespace traccia
