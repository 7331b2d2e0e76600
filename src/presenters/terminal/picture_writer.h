// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/indexed_image.h"
#include "machine/plot_model.h"
#include "presenters/terminal/picture_area.h"
#include "presenters/terminal/protocol_choice.h"

namespace traccia {

// One way of showing the plot's frame as a picture on the terminal.
class PictureWriter {
 public:
  virtual ~PictureWriter() = default;

  // What the user is told it is, should it fail: "kitty", "sixel a pezzi"...
  virtual std::string Name() const = 0;
  // Whether it can show the frame over area, on cells of cellWidth x cellHeight pixels.
  virtual bool Fits(const PictureArea& area, int cellWidth, int cellHeight) const = 0;
  // The one write that shows frame over area from the top-left cell, in *out; false, with the
  // reason, when it cannot be encoded.
  virtual bool Show(const IndexedImage& frame, const PictureArea& area, int cellWidth, int cellHeight,
                    const std::optional<PlotBox>& readoutPanel, std::string* out, std::string* error) = 0;
  // The picture is no longer shown: what takes it away where a repaint of its cells does not.
  virtual std::string Forget() = 0;
};

// The writers the plan allows, best first: only the cells that changed, where the terminal is
// reached straight; then whole pictures. None for symbols, which are drawn in the cells.
std::vector<std::unique_ptr<PictureWriter>> PictureWritersFor(const ProtocolPlan& plan);

}  // namespace traccia
