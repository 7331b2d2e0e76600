// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "presenters/terminal/picture_area.h"

namespace traccia {

std::string Base64(std::string_view bytes);

// The kitty graphics id of the plot's picture: a new frame replaces the one shown.
constexpr uint32_t kKittyImageId = 1704;

// A PNG shown over the area's cells by the kitty graphics protocol, in chunks of 4096 base64
// characters; the cursor does not move (C=1) and the terminal sends no replies (q=2).
std::string KittyPicture(std::string_view png, const PictureArea& area, uint32_t id = kKittyImageId, int z = 0);
// Removes the picture and frees its data.
std::string KittyDelete(uint32_t id = kKittyImageId);
// The same PNG through iTerm2's inline image escape, stretched over the area's cells.
std::string Iterm2Picture(std::string_view png, const PictureArea& area);

// Wraps a sequence so that tmux passes it to the terminal it runs in (allow-passthrough).
std::string ForTmux(std::string_view sequence);

}  // namespace traccia
