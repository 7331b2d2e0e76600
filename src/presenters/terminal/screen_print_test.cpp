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
      {0x1F, ColorDepth::k256, "\x1b[38;5;231;48;5;19m"},   // FFFFFF, 0000AF
      {0x40, ColorDepth::k256, "\x1b[38;5;16;48;5;124m"},   // 000000, AF0000
      {0x16, ColorDepth::k256, "\x1b[38;5;130;48;5;19m"},   // brown AF5F00
      {0x78, ColorDepth::k256, "\x1b[38;5;59;48;5;145m"},   // 5F5F5F on AFAFAF
      {0x1E, ColorDepth::kEight, "\x1b[1;33;44m"},         // the bright half as bold
      {0x16, ColorDepth::kEight, "\x1b[22;33;44m"},
      {0x40, ColorDepth::kNone, "\x1b[0;7m"},              // the banner in reverse video
      {0x1E, ColorDepth::kNone, "\x1b[0;1m"},              // a typed answer in bold
      {0x1F, ColorDepth::kNone, "\x1b[0m"},
      {0x1C, ColorDepth::kNone, "\x1b[0m"},
  };
  for (const auto& c : cases) EXPECT_EQ(SgrForAttribute(c.attribute, c.depth), c.sgr) << int(c.attribute);
}

// Direct colour where terminfo or COLORTERM says so, else as many colours as terminfo gives;
// NO_COLOR takes the colours from the text screens and leaves them to pictures.
TEST(TerminalColors, TheDepthFromTerminfoColortermAndNoColor) {
  const struct {
    int colors;
    bool rgb;
    const char* colorTerm;
    const char* noColor;
    ColorDepth text, pictures;
  } cases[] = {
      {256, false, "", "", ColorDepth::k256, ColorDepth::k256},
      {256, false, "truecolor", "", ColorDepth::kDirect, ColorDepth::kDirect},
      {8, false, "24bit", "", ColorDepth::kDirect, ColorDepth::kDirect},
      {256, false, "yes", "", ColorDepth::k256, ColorDepth::k256},
      {0x1000000, false, "", "", ColorDepth::kDirect, ColorDepth::kDirect},
      {256, true, "", "", ColorDepth::kDirect, ColorDepth::kDirect},
      {16, false, "", "", ColorDepth::kSixteen, ColorDepth::kSixteen},
      {8, false, "", "", ColorDepth::kEight, ColorDepth::kEight},
      {-1, false, "", "", ColorDepth::kNone, ColorDepth::kNone},
      {256, false, "", "1", ColorDepth::kNone, ColorDepth::k256},
      {256, false, "truecolor", "yes", ColorDepth::kNone, ColorDepth::kDirect},
  };
  for (const auto& c : cases) {
    const ColorDepths depths = ChooseColorDepths(c.colors, c.rgb, c.colorTerm, c.noColor);
    EXPECT_EQ(depths.text, c.text) << c.colors << " " << c.colorTerm << " " << c.noColor;
    EXPECT_EQ(depths.pictures, c.pictures) << c.colors << " " << c.colorTerm << " " << c.noColor;
  }
}

TEST(ScreenPrint, TheLastScreenAsColouredLinesWithTheCursorBelow) {
  Display display;
  for (TextCell& cell : display.cells) cell = {' ', 0x1F};
  display.Cell(0, 0) = {0x9F, 0x1E};  // ƒ in yellow
  display.Cell(1, 0) = {'w', 0x1E};
  display.Cell(79, 24) = {0, 0x40};   // a NUL shows as a blank
  const std::string printed = PrintedScreen(display.cells, ColorDepth::kSixteen);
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
