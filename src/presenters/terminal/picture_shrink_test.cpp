// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_shrink.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "presenters/terminal/sixel_picture.h"
#include "support/pieces.h"
#include "support/stream_testing.h"

namespace traccia {
namespace {

// Each pixel keeps the most important colour of the source pixels it stands for, all of them
// counted, so that two target pixels may share a source pixel but none is left out.
// Pixels written as hexadecimal digits, one a colour, row after row.
std::vector<uint8_t> Pixels(const char* digits) {
  std::vector<uint8_t> pixels;
  for (const char* d = digits; *d != '\0'; ++d) pixels.push_back(uint8_t(*d <= '9' ? *d - '0' : *d - 'a' + 10));
  return pixels;
}

TEST(PictureShrink, ThePixelTakesTheMostImportantColourOfItsArea) {
  const struct {
    int sourceWidth, sourceHeight;
    const char* source;
    int width, height;
    const char* shrunk;
  } cases[] = {
      {3, 1, "3e3", 2, 1, "ee"},  // a line between two target pixels shows in both
      {3, 1, "e33", 2, 1, "e3"},
      {2, 1, "e9", 1, 1, "9"},    // the second curve over the first
      {2, 1, "fe", 1, 1, "e"},    // the curve over the crosshair
      {2, 1, "5f", 1, 1, "f"},    // the crosshair over the axes
      {2, 1, "c5", 1, 1, "5"},    // the axes over the grid
      {2, 1, "4c", 1, 1, "c"},    // the frame over the readout's panel
      {2, 1, "34", 1, 1, "4"},    // the panel over the plot's cyan
      {2, 1, "03", 1, 1, "3"},    // the plot over the black around it
      {2, 2, "333e", 1, 1, "e"},  // down the columns too
      {4, 4, "333e33e33e33e333", 2, 2, "3ee3"},
      {2, 1, "40", 1, 1, "4"},    // black is the background outside the panel
  };
  for (const auto& c : cases) {
    const IndexedImage shrunk =
        ShrinkKeepingLines(IndexedImage{c.sourceWidth, c.sourceHeight, Pixels(c.source)}, c.width, c.height);
    EXPECT_EQ(shrunk.width, c.width);
    EXPECT_EQ(shrunk.height, c.height);
    EXPECT_EQ(shrunk.pixels, Pixels(c.shrunk)) << c.source;
  }
}

// Within the readout's panel black is its text, over the panel's red; outside it black is the
// background, under everything.
TEST(PictureShrink, BlackIsTheReadoutsTextOnItsPanel) {
  const IndexedImage image{4, 1, Pixels("4040")};
  const PlotBox panel{0, 0, 1, 0, 4};
  EXPECT_EQ(ShrinkKeepingLines(image, 2, 1, panel).pixels, Pixels("04"));
  EXPECT_EQ(ShrinkKeepingLines(image, 2, 1).pixels, Pixels("44"));
  EXPECT_EQ(ShrinkKeepingLines(IndexedImage{2, 1, Pixels("0c")}, 1, 1, PlotBox{0, 0, 1, 0, 4}).pixels, Pixels("0"));
  EXPECT_EQ(ShrinkKeepingLines(IndexedImage{2, 1, Pixels("0f")}, 1, 1, PlotBox{0, 0, 1, 0, 4}).pixels, Pixels("f"));
}

// The pieces of the pixels of the given colours within a box.
int Pieces(const IndexedImage& image, const std::set<int>& colours, int x1, int y1, int x2, int y2) {
  return support::Pieces(x1, y1, x2, y2, [&](int x, int y) {
    return colours.count(image.pixels[std::size_t(y * image.width + x)]) > 0;
  });
}

// A plot at about two thirds of its size, as in an 80 x 25 xterm of 6 x 13 cells: the curve and
// the crosshair over it stay one piece (by nearest neighbour they break apart), and every
// colour of the plot is still there.
TEST(PictureShrink, ThePlotsCurveStaysOneLine) {
  const IndexedImage frame = support::PlotFrame();
  const int width = 416, height = 312;
  const IndexedImage shrunk = ShrinkKeepingLines(frame, width, height);
  // Inside the frame, columns 150 to 629 and rows 25 to 455, where only curve and cross are
  // yellow and white.
  const int x1 = 151 * width / 640 + 1, x2 = 628 * width / 640 - 1, y1 = 26 * height / 480 + 1,
            y2 = 454 * height / 480 - 1;
  EXPECT_EQ(Pieces(shrunk, {14, 15}, x1, y1, x2, y2), 1);
  EXPECT_GT(Pieces(ScaleNearest(frame, width, height), {14, 15}, x1, y1, x2, y2), 10);
  std::set<uint8_t> before(frame.pixels.begin(), frame.pixels.end());
  std::set<uint8_t> after(shrunk.pixels.begin(), shrunk.pixels.end());
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace traccia
