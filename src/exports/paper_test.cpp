// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/paper.h"

#include <gtest/gtest.h>

#include "machine/colors.h"
#include "machine/display.h"

namespace traccia {
namespace {

// A frame laid out as the plotter lays it out, with a pixel of each kind that shares a colour
// with another: the frame's light red and the grid's, the page's black and the readout's.
struct Fixture {
  PlotModel model;
  IndexedImage frame{kGraphicsWidth, kGraphicsHeight, std::vector<uint8_t>(kGraphicsWidth * kGraphicsHeight, 0)};

  Fixture() {
    model.drawn = true;
    model.area = {150, 25, 629, 455, colors::kCyan};
    model.frame = {{150, 25, 629, 25, colors::kLightRed, 3}};
    model.readoutPanel = {0, 200, 110, 280, colors::kRed};
    model.readout = {{3, 205, TextDirection::Horizontal, TextAnchor::kStart, colors::kBlack, 0, "a"}};
    for (int y = 25; y <= 455; ++y)
      for (int x = 150; x <= 629; ++x) Set(x, y, colors::kCyan);
    for (int x = 149; x <= 630; ++x)
      for (int y = 24; y <= 26; ++y) Set(x, y, colors::kLightRed);
    for (int y = 200; y <= 280; ++y)
      for (int x = 0; x <= 110; ++x) Set(x, y, colors::kRed);
  }
  void Set(int x, int y, int color) { frame.pixels[std::size_t(y * kGraphicsWidth + x)] = uint8_t(color); }
  int At(int x, int y) const { return frame.pixels[std::size_t(y * kGraphicsWidth + x)]; }
};

TEST(Paper, ThePixelsThatShareAColourOnTheScreenAreToldApart) {
  Fixture f;
  f.Set(300, 26, colors::kLightRed);   // a grid line's end under the frame's line
  f.Set(300, 200, colors::kLightRed);  // a grid line inside
  f.Set(151, 300, colors::kLightRed);  // the frame's left line, under the grid's end
  f.Set(100, 465, colors::kLightRed);  // a range end below the frame
  f.Set(5, 207, colors::kBlack);       // a readout letter
  f.Set(150, 300, colors::kYellow);    // curve 1
  PaintOnPaper(f.model, &f.frame);
  const struct {
    int x, y, color;
  } cases[] = {
      {300, 26, colors::kLightRed}, {300, 200, kPaperGrid},      {151, 300, colors::kLightRed},
      {100, 465, colors::kLightRed}, {5, 207, kPaperInk},        {300, 300, colors::kCyan},
      {150, 300, colors::kYellow},   {0, 0, colors::kBlack},     {50, 240, colors::kRed},
      // The panel's box, its border a pixel wide.
      {0, 200, kPaperInk},           {110, 250, kPaperInk},      {50, 280, kPaperInk},
      {1, 201, colors::kRed},        {111, 250, colors::kBlack}, {50, 281, colors::kBlack},
  };
  for (const auto& c : cases) EXPECT_EQ(f.At(c.x, c.y), c.color) << c.x << ", " << c.y;
}

TEST(Paper, WithoutReadoutThePageAroundStaysBlankAndNoBoxIsDrawn) {
  Fixture f;
  f.model.readout.clear();
  for (int y = 200; y <= 280; ++y)
    for (int x = 0; x <= 110; ++x) f.Set(x, y, colors::kBlack);
  PaintOnPaper(f.model, &f.frame);
  EXPECT_EQ(f.At(0, 200), colors::kBlack);
  EXPECT_EQ(f.At(50, 240), colors::kBlack);
  EXPECT_TRUE(PanelOutline(f.model).empty());
}

TEST(Paper, TheModelTakesTheSameNumbersAsThePixels) {
  Fixture f;
  f.model.grid = {{300, 455, 300, 25, colors::kLightRed, 1}, {150, 26, 629, 26, colors::kLightRed, 1}};
  f.model.readout.push_back({3, 230, TextDirection::Horizontal, TextAnchor::kStart, colors::kYellow, 0, "b"});
  const PlotModel paper = PaperModel(f.model);
  // Inside the frame's lines: its ends, and a line along them, would show through them.
  ASSERT_EQ(paper.grid.size(), 1u);
  EXPECT_EQ(paper.grid[0].color, kPaperGrid);
  EXPECT_EQ(paper.grid[0].y1, 453);
  EXPECT_EQ(paper.grid[0].y2, 27);
  EXPECT_EQ(paper.frame[0].color, colors::kLightRed);
  EXPECT_EQ(paper.readout[0].color, kPaperInk);
  EXPECT_EQ(paper.readout[1].color, colors::kYellow);  // in its curve's ink
}

// Rec. 601 luma, 0-255: the grey a colour prints as.
int Grey(uint32_t rgb) { return int((299 * (rgb >> 16 & 0xFF) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF)) / 1000); }

// White paper, dark inks, and two curves that a grey print still tells apart from each other
// and from the grid.
TEST(Paper, InksPrintAsDistinctGreysOnWhite) {
  for (const int white : {colors::kBlack, colors::kCyan, colors::kRed}) EXPECT_EQ(kPaperPalette[white], 0xFFFFFFu);
  for (const int ink : {colors::kLightRed, colors::kMagenta, colors::kWhite, kPaperInk})
    EXPECT_LE(Grey(kPaperPalette[std::size_t(ink)]), 80) << ink;
  const int curve1 = Grey(kPaperPalette[colors::kYellow]), curve2 = Grey(kPaperPalette[colors::kLightBlue]);
  const int grid = Grey(kPaperPalette[kPaperGrid]);
  EXPECT_LE(curve1, 60);
  EXPECT_GE(curve2 - curve1, 64);
  EXPECT_GE(grid - curve2, 64);
  EXPECT_LT(grid, 230);  // still seen on white
}

}  // namespace
}  // namespace traccia
