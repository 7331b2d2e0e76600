// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

#include "machine/display.h"
#include "machine/indexed_image.h"

namespace traccia {

// What the window shows, 640 x 480 colour indexes. In graphics mode the frame itself. In text
// mode the 80 x 25 cells drawn with the 8 x 16 font, 400 lines stretched over 480 as a VGA
// monitor spread them over its 4:3 tube, with the cursor when cursorLit.
IndexedImage WindowFrame(const Display& display, bool cursorLit);

// The 400 lines of the text screen over `height` rows: the line under each row's centre.
IndexedImage StretchRows(const IndexedImage& image, int height);

// The text cursor: an underline on the cell's lines 13 and 14 in its text colour, blinking as
// the VGA's did, about twice a second.
constexpr int kCursorBlinkMs = 267;
constexpr bool CursorLit(uint64_t ms) { return ms / kCursorBlinkMs % 2 == 0; }
constexpr int MsUntilBlink(uint64_t ms) { return kCursorBlinkMs - int(ms % kCursorBlinkMs); }

// width x height colour indexes (indexPitch apart row from row) as 0xAARRGGBB pixels of the PC
// palette, `pitch` bytes between rows.
void IndexesToArgb(const uint8_t* indexes, int indexPitch, int width, int height, void* pixels, int pitch);

}  // namespace traccia
