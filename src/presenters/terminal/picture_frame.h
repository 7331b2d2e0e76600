// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

#include "machine/indexed_image.h"
#include "machine/plot_model.h"
#include "presenters/terminal/picture_area.h"
#include "presenters/terminal/protocol_choice.h"

namespace traccia {

// The one write that shows a frame as a picture: inside synchronized output, the cursor saved,
// moved to the top-left cell and restored, the frame as kitty, iTerm2 or sixel picture over
// the area, wrapped for tmux where asked; smaller than the frame, shrunk keeping its lines (the
// readout's panel, where there is one, told apart). False, with the reason, when it cannot be
// encoded.
bool PictureFrame(const IndexedImage& frame, const ProtocolPlan& plan, const PictureArea& area, std::string* out,
                  std::string* error, const std::optional<PlotBox>& readoutPanel = std::nullopt);

// The frame at the area's size where that is smaller, shrunk keeping its lines into *shrunk;
// else the frame itself, so that a picture at its own size is not copied.
const IndexedImage& ShrunkToArea(const IndexedImage& frame, const PictureArea& area,
                                 const std::optional<PlotBox>& readoutPanel, IndexedImage* shrunk);

// What takes the picture away again, where the protocol needs more than a repaint of the cells.
std::string RemovePicture(const ProtocolPlan& plan);

// Synchronized output: the terminal shows what comes between the two at once.
constexpr const char* kBeginSynchronized = "\x1b[?2026h";
constexpr const char* kEndSynchronized = "\x1b[?2026l";

}  // namespace traccia
