// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/plot_model.h"

namespace traccia {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 480;

struct TextCell {
  uint8_t character = ' ';   // code page 437
  uint8_t attribute = 0x07;  // background << 4 | foreground
};

// The text screen's cells, row-major, row 0 at the top.
using TextCells = std::array<TextCell, kTextColumns * kTextRows>;

// What the screen shows: the text cells, or the graphics frame while graphics mode is on.
// The devices write it; presenters only read it.
struct Display {
  // Moved by every write of the console and the graphics screen, so that a presenter can tell
  // at once whether there is anything new to show.
  uint64_t changes = 0;
  bool graphicsMode = false;
  TextCells cells{};
  int cursorColumn = 0;  // 0-based screen position of the text cursor
  int cursorRow = 0;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kGraphicsWidth * kGraphicsHeight, 0);  // colours 0-15
  bool frameBlank = true;  // every pixel 0: nothing drawn since the frame was made or cleared
  // What the pixels show, as the plotter drew it: for views that cannot use the pixels.
  PlotModel plot;

  void Changed() { ++changes; }
  TextCell& Cell(int column, int row) { return cells[row * kTextColumns + column]; }
  const TextCell& Cell(int column, int row) const { return cells[row * kTextColumns + column]; }
};

// The standard 16-colour PC palette, 0xRRGGBB.
constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace traccia
