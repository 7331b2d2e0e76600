// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_colors.h"

#include <array>

#include "devices/display.h"

namespace traccia {

namespace {
// The low three bits swap blue and red; brightness (8) stays where it is.
constexpr std::array<int, 8> kTerminalOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

std::string DirectColor(int selector, uint32_t rgb) {
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16 & 0xFF) + ";" +
         std::to_string(rgb >> 8 & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

std::string SixteenColor(bool background, int pcColor) {
  const int terminal = TerminalColorOf(pcColor);
  const int base = (background ? 40 : 30) + (terminal >= 8 ? 60 : 0);
  return std::to_string(base + (terminal & 7));
}
}  // namespace

int TerminalColorOf(int pcColor) { return (pcColor & 8) | kTerminalOfPc[pcColor & 7]; }

// The swap is its own inverse.
int PcColorOf(int terminalColor) { return TerminalColorOf(terminalColor); }

std::string SgrForAttribute(uint8_t attribute, ColorDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4 & 0x0F;
  if (depth == ColorDepth::kDirect) {
    return "\x1b[" + DirectColor(38, kPalette[foreground]) + ";" + DirectColor(48, kPalette[background]) + "m";
  }
  return "\x1b[" + SixteenColor(false, foreground) + ";" + SixteenColor(true, background) + "m";
}

}  // namespace traccia
