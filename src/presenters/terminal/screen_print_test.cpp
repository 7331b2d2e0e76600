// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/screen_print.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

TEST(TerminalColors, PcColoursBecomeTheTerminalColoursOfTheSameMeaning) {
  // PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey; 8-15 their bright forms.
  // Terminal: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
  const int terminalOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(TerminalColorOf(pc), terminalOfPc[pc]) << pc;
    EXPECT_EQ(PcColorOf(terminalOfPc[pc]), pc) << pc;
  }
  const struct {
    uint8_t attribute;
    ColorDepth depth;
    const char* sgr;
  } cases[] = {
      {0x1F, ColorDepth::kSixteen, "\x1b[97;44m"},   // white on blue
      {0x40, ColorDepth::kSixteen, "\x1b[30;41m"},   // the banner: black on red
      {0x1E, ColorDepth::kSixteen, "\x1b[93;44m"},   // yellow is the bright yellow
      {0x16, ColorDepth::kSixteen, "\x1b[33;44m"},   // brown is the plain yellow
      {0x1C, ColorDepth::kSixteen, "\x1b[91;44m"},   // light red
      {0x1E, ColorDepth::kDirect, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
      {0x06, ColorDepth::kDirect, "\x1b[38;2;170;85;0;48;2;0;0;0m"},
  };
  for (const auto& c : cases) EXPECT_EQ(SgrForAttribute(c.attribute, c.depth), c.sgr) << int(c.attribute);
}

TEST(ScreenPrint, TheLastScreenAsColouredLinesWithTheCursorBelow) {
  Display display;
  for (TextCell& cell : display.cells) cell = {' ', 0x1F};
  display.Cell(0, 0) = {0x9F, 0x1E};  // ƒ in yellow
  display.Cell(1, 0) = {'w', 0x1E};
  display.Cell(79, 24) = {0, 0x40};   // a NUL shows as a blank
  const std::string printed = PrintedScreen(display, ColorDepth::kSixteen);
  const std::string firstRow = "\x1b[93;44m\xc6\x92w\x1b[97;44m" + std::string(78, ' ') + "\x1b[0m\r\n";
  EXPECT_EQ(printed.substr(0, firstRow.size()), firstRow);
  const std::string lastRow = "\x1b[97;44m" + std::string(79, ' ') + "\x1b[30;41m \x1b[0m\r\n";
  ASSERT_GE(printed.size(), lastRow.size());
  EXPECT_EQ(printed.substr(printed.size() - lastRow.size()), lastRow);
  std::size_t lines = 0;
  for (std::size_t at = printed.find("\r\n"); at != std::string::npos; at = printed.find("\r\n", at + 1)) ++lines;
  EXPECT_EQ(lines, 25u);
}

}  // namespace
}  // namespace traccia
