// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_colors.h"

#include <algorithm>
#include <array>

#include "machine/display.h"

namespace traccia {

namespace {
// The low three bits swap blue and red; brightness (8) stays where it is.
constexpr std::array<int, 8> kTerminalOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kRed = 4;
constexpr int kYellow = 14;

std::string DirectColor(int selector, uint32_t rgb) {
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16 & 0xFF) + ";" +
         std::to_string(rgb >> 8 & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

// PC yellow 14 is terminal 11: as foreground the base is 30 + 60 for the bright half, plus 3,
// which gives 93.
std::string SixteenColor(bool background, int pcColor) {
  const int terminal = TerminalColorOf(pcColor);
  const int base = (background ? 40 : 30) + (terminal >= 8 ? 60 : 0);
  return std::to_string(base + (terminal & 7));
}

// The cube's levels are 0, 95, 135, 175, 215, 255.
int CubeLevelOf(uint32_t component) {
  // Below 48, level 0 is nearer than 95. From 48 to 74 the division gives 0, which max lifts to
  // level 1; 170 gives 135 / 40 = 3, the level 175.
  if (component < 48) return 0;
  return std::max(1, int(component - 35) / 40);
}
}  // namespace

// Masking keeps the index within the table's eight entries.
int TerminalColorOf(int pcColor) { return (pcColor & 8) | kTerminalOfPc[pcColor & 7]; }

// The swap is its own inverse.
int PcColorOf(int terminalColor) { return TerminalColorOf(terminalColor); }

// The cube starts at entry 16, after the 16 basic colours. Brown AA5500 has levels 3, 1, 0: 16 +
// 108 + 6 = 130.
int CubeColorOf(int pcColor) {
  const uint32_t rgb = kPalette[std::size_t(pcColor & 15)];
  return 16 + 36 * CubeLevelOf(rgb >> 16 & 0xFF) + 6 * CubeLevelOf(rgb >> 8 & 0xFF) + CubeLevelOf(rgb & 0xFF);
}

ColorDepths ChooseColorDepths(int terminfoColors, bool terminfoRgb, std::string_view colorTerm,
                              std::string_view noColor) {
  ColorDepth depth = ColorDepth::kNone;
  // Tested first, so that a COLORTERM of truecolor outranks a terminfo count of 8. A count of -1
  // passes every test and leaves kNone.
  if (terminfoRgb || terminfoColors >= 0x1000000 || colorTerm == "truecolor" || colorTerm == "24bit") {
    depth = ColorDepth::kDirect;
  } else if (terminfoColors >= 256) {
    depth = ColorDepth::k256;
  } else if (terminfoColors >= 16) {
    depth = ColorDepth::kSixteen;
  } else if (terminfoColors >= 8) {
    depth = ColorDepth::kEight;
  }
  return {noColor.empty() ? depth : ColorDepth::kNone, depth};
}

std::string SgrForAttribute(uint8_t attribute, ColorDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4 & 0x0F;
  switch (depth) {
    case ColorDepth::kDirect:
      return "\x1b[" + DirectColor(38, kPalette[std::size_t(foreground)]) + ";" +
             DirectColor(48, kPalette[std::size_t(background)]) + "m";
    case ColorDepth::k256:
      return "\x1b[38;5;" + std::to_string(CubeColorOf(foreground)) + ";48;5;" +
             std::to_string(CubeColorOf(background)) + "m";
    case ColorDepth::kSixteen:
      return "\x1b[" + SixteenColor(false, foreground) + ";" + SixteenColor(true, background) + "m";
    case ColorDepth::kEight:
      // Nothing here resets the attributes, so 22 must end the bold a bright cell before may have
      // left on. The background loses its bright bit, having no bold of its own.
      return std::string("\x1b[") + (foreground >= 8 ? "1;" : "22;") + SixteenColor(false, foreground & 7) + ";" +
             SixteenColor(true, background & 7) + "m";
    case ColorDepth::kNone:
      // The background is tested first, so yellow on red comes out reversed, not bold. The leading
      // 0 clears what the previous cell set.
      if (background == kRed) return "\x1b[0;7m";  // the banner, the readout panel
      if (foreground == kYellow) return "\x1b[0;1m";  // the typed answers
      return "\x1b[0m";
  }
  return "\x1b[0m";
}

}  // namespace traccia
