// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/graphics_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "machine/bitmap_font.h"
#include "machine/line_raster.h"

namespace traccia {
namespace {

using Point = std::pair<int, int>;

// Draws through a GraphicsScreen on its own Display and compares the pixels left there with sets
// worked out by hand, by the line raster or from a reference drawing. The fixture opens graphics
// mode before each of its tests, and its helpers turn the pixel array into the set of lit points
// or their bounding box, with colour 0 counting as unlit. Opening the screen again between cases
// clears the pixels and resets colours, line width and text direction, so settings have to follow
// the opening. The block tests also keep copies of the pixels to compare with after a restore.
struct Box {
  // The inverted limits let the first lit pixel set all four sides through min and max. With
  // nothing lit they stay as they are, so Box{} equals the bounds of a blank screen.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool operator==(const Box&) const = default;
};

// GoogleTest finds this operator by argument lookup and uses it to print both boxes when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

class GraphicsScreenTest : public ::testing::Test {
 protected:
  GraphicsScreenTest() { screen.OpenGraphics(); }

  // Index i is column i % 640 of row i / 640: 1283 gives (3, 2). A pixel drawn in colour 0 cannot
  // be told from one never drawn, so tests that count pixels draw in another colour.
  std::set<Point> Lit() const {
    std::set<Point> lit;
    for (std::size_t i = 0; i < display.pixels.size(); ++i)
      if (display.pixels[i] != 0) lit.insert({int(i % kGraphicsWidth), int(i / kGraphicsWidth)});
    return lit;
  }
  Box Bounds() const {
    Box box;
    for (std::size_t i = 0; i < display.pixels.size(); ++i) {
      if (display.pixels[i] == 0) continue;
      int x = int(i % kGraphicsWidth), y = int(i / kGraphicsWidth);
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
    return box;
  }
  void DrawOnly(int x1, int y1, int x2, int y2) {
    screen.OpenGraphics();
    // Has to come after OpenGraphics, which sets the width back to 1.
    screen.SetLineWidth(width);
    screen.DrawLine(x1, y1, x2, y2);
  }
  std::set<Point> LineOf(int x1, int y1, int x2, int y2) {
    DrawOnly(x1, y1, x2, y2);
    return Lit();
  }

  // Declared before screen, which keeps a reference to it: members are constructed in the order of
  // declaration.
  Display display;
  GraphicsScreen screen{display};
  // The line width DrawOnly applies. Tests of wide lines change this member, since a width set on
  // the screen itself would be lost at the next opening.
  int width = 1;
};

// Both ends are included. With x1 > x2 the set is empty, so the smaller end goes first, as in
// Column.
std::set<Point> Row(int y, int x1, int x2) {
  std::set<Point> points;
  for (int x = x1; x <= x2; ++x) points.insert({x, y});
  return points;
}

std::set<Point> Column(int x, int y1, int y2) {
  std::set<Point> points;
  for (int y = y1; y <= y2; ++y) points.insert({x, y});
  return points;
}

std::set<Point> Union(std::initializer_list<std::set<Point>> parts) {
  std::set<Point> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

TEST_F(GraphicsScreenTest, OpenGraphicsClearsAndRestoresTheDefaults) {
  screen.SetFillColor(4);
  screen.FillBox(0, 0, 639, 479);
  screen.SetDrawColor(3);
  screen.SetLineWidth(3);
  screen.SetTextDirection(TextDirection::Vertical);
  // Switched off by hand, or the check below would pass on the fixture's own opening.
  display.graphicsMode = false;

  screen.OpenGraphics();
  EXPECT_TRUE(display.graphicsMode);
  EXPECT_TRUE(Lit().empty());
  screen.DrawTextAt(100, 100, "AB");  // horizontal: capitals 7 rows high, wider than high
  // The left side is 101 because the first column of the cell is a blank gap. Had the vertical
  // direction survived the opening, the box would be higher than wide.
  EXPECT_EQ(Bounds(), (Box{101, 100, 100 + screen.TextPixelWidth("AB") - 1, 106}));
  screen.OpenGraphics();
  screen.DrawLine(10, 10, 20, 10);  // white, one pixel wide
  EXPECT_EQ(Lit(), Row(10, 10, 20));
  EXPECT_EQ(screen.PixelAt(10, 10), 15);
}

// Opening clears only a frame that was drawn on: each way of drawing must be seen.
TEST(GraphicsScreenOpening, ClearsWhatEachWayOfDrawingLeftAndFindsANewDisplayBlank) {
  // Width and height come first, two bytes each with the low byte first, then one byte per pixel:
  // 4 + 2 * 1 = 6 bytes, the least RestoreBlock accepts for this header.
  const std::vector<uint8_t> block = {2, 0, 1, 0, 7, 7};  // 2 x 1 pixels of colour 7
  // OpenGraphics skips the clearing while display.frameBlank is true, so a drawing method that
  // failed to reset the flag would leave its pixels in the next picture. The lambdas capture
  // nothing and so convert to one function pointer type; for that they all take the block, though
  // only the last uses it.
  const std::vector<std::pair<const char*, void (*)(GraphicsScreen&, const std::vector<uint8_t>&)>> draws = {
      {"FillBox", [](GraphicsScreen& screen, const std::vector<uint8_t>&) { screen.FillBox(0, 0, 639, 479); }},
      {"DrawLine", [](GraphicsScreen& screen, const std::vector<uint8_t>&) { screen.DrawLine(0, 0, 30, 20); }},
      {"DrawTextAt", [](GraphicsScreen& screen, const std::vector<uint8_t>&) { screen.DrawTextAt(5, 5, "W"); }},
      {"RestoreBlock", [](GraphicsScreen& screen, const std::vector<uint8_t>& saved) { screen.RestoreBlock(3, 3, saved); }},
  };
  // Counts the pixels instead of reading frameBlank, because that flag is what is being tested.
  const auto blank = [](const Display& display) {
    return std::count(display.pixels.begin(), display.pixels.end(), 0) == kGraphicsWidth * kGraphicsHeight;
  };
  for (const auto& [name, draw] : draws) {
    // A new display for each method, so that a flag reset by one cannot hide that another leaves
    // it alone.
    Display display;
    GraphicsScreen screen(display);
    screen.OpenGraphics();
    EXPECT_TRUE(blank(display)) << name;
    draw(screen, block);
    // If the method drew nothing, the blank checks that follow would prove nothing.
    ASSERT_FALSE(blank(display)) << name;
    screen.OpenGraphics();
    EXPECT_TRUE(blank(display)) << name << ", opened again";
    draw(screen, block);
    // CloseGraphics leaves the pixels and frameBlank as they are, so the clearing falls to the
    // next opening.
    screen.CloseGraphics();
    screen.OpenGraphics();
    EXPECT_TRUE(blank(display)) << name << ", closed and opened";
  }
}

TEST_F(GraphicsScreenTest, CloseGraphicsLeavesABlankTextScreen) {
  // A new Display already has blank cells and its cursor at (0, 0), so the cell and the cursor are
  // changed first.
  display.Cell(5, 5) = TextCell{'X', 0x1F};
  display.cursorColumn = 40;
  display.cursorRow = 12;
  screen.CloseGraphics();
  EXPECT_FALSE(display.graphicsMode);
  for (const TextCell& cell : display.cells) {
    EXPECT_EQ(cell.character, ' ');
    EXPECT_EQ(cell.attribute, 0x07);
  }
  EXPECT_EQ(display.cursorColumn, 0);
  EXPECT_EQ(display.cursorRow, 0);
}

// A plot's model lasts as long as its picture: opening or closing graphics mode drops it.
TEST_F(GraphicsScreenTest, TheModelGoesWithThePicture) {
  for (const bool close : {false, true}) {
    screen.OpenGraphics();
    // The model is filled by hand: the screen's drawing methods write pixels only.
    screen.Model().drawn = true;
    screen.Model().texts.push_back(PlotText{3, 205, TextDirection::Horizontal, TextAnchor::kStart, 0, 40, "ascissa ="});
    if (close) screen.CloseGraphics(); else screen.OpenGraphics();
    EXPECT_FALSE(display.plot.drawn);
    EXPECT_TRUE(display.plot.texts.empty());
  }
}

TEST_F(GraphicsScreenTest, FillBoxTakesCornersInAnyOrderAndIncludesThem) {
  const int corners[][4] = {{10, 20, 30, 25}, {30, 25, 10, 20}, {10, 25, 30, 20}, {30, 20, 10, 25}};
  for (const auto& c : corners) {
    screen.OpenGraphics();
    screen.SetFillColor(3);
    screen.FillBox(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(Bounds(), (Box{10, 20, 30, 25})) << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
    // 10 to 30 is 21 columns and 20 to 25 is 6 rows. Together with the bounds, the count shows
    // that the box is solid.
    EXPECT_EQ(Lit().size(), 21u * 6u);
    EXPECT_EQ(screen.PixelAt(10, 20), 3);
  }
}

TEST_F(GraphicsScreenTest, FillBoxIsClippedToTheScreen) {
  // The last two boxes lie wholly outside. From x = 640 the clipped left side is 640 and the right
  // 639, so Fill returns; above row 0 the clipped top is 0 and the bottom -1, so its loop over
  // rows does not run.
  const struct {
    int x1, y1, x2, y2;
    Box expected;
  } cases[] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {0, 0, 639, 479}},
      {INT_MAX, INT_MAX, INT_MIN, INT_MIN, {0, 0, 639, 479}},
      {-5, 470, 3, 1000, {0, 470, 3, 479}},
      {639, 0, 639, 0, {639, 0, 639, 0}},
      {640, 0, INT_MAX, 479, {}},
      {0, -1, 639, INT_MIN, {}},
  };
  for (const auto& c : cases) {
    screen.OpenGraphics();
    screen.FillBox(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Bounds(), c.expected) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
}

TEST_F(GraphicsScreenTest, LinesIncludeBothEndsAndAreExactWhenStraight) {
  // Straight lines and the single point are filled as boxes; the slanted ones go through
  // RasterizeLine. The last case fixes the rounding of ties: at x = 1 the ideal row is 0.5 and row
  // 1 is lit, at x = 3 it is 1.5 and row 2 is lit.
  const struct {
    int x1, y1, x2, y2;
    std::set<Point> expected;
  } cases[] = {
      {150, 25, 629, 25, Row(25, 150, 629)},
      {629, 455, 150, 455, Row(455, 150, 629)},
      {150, 455, 150, 25, Column(150, 25, 455)},
      {7, 7, 7, 7, {{7, 7}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineOf(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(GraphicsScreenTest, WideLinesAddACopyOnEitherSideClippedAtTheEdges) {
  width = 3;
  // The copies of a slanted line go above and below when it is mainly horizontal, left and right
  // when it is mainly vertical. Each of the two slanted cases has 5 thin pixels and so 15 with
  // copies, but one copy of (0, 0) falls off the screen, which leaves 14.
  const struct {
    int x1, y1, x2, y2;
    std::set<Point> expected;
  } cases[] = {
      {150, 25, 629, 25, Union({Row(24, 150, 629), Row(25, 150, 629), Row(26, 150, 629)})},
      {629, 25, 629, 455, Union({Column(628, 25, 455), Column(629, 25, 455), Column(630, 25, 455)})},
      {0, 0, 639, 0, Union({Row(0, 0, 639), Row(1, 0, 639)})},
      {0, 479, 639, 479, Union({Row(478, 0, 639), Row(479, 0, 639)})},
      {0, 0, 0, 479, Union({Column(0, 0, 479), Column(1, 0, 479)})},
      {639, 479, 639, 0, Union({Column(638, 0, 479), Column(639, 0, 479)})},
      {-1, 240, -1, 250, Column(0, 240, 250)},  // only the right copy is on the screen
      {0, 0, 4, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2},
                    {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}}},
      {0, 0, 2, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2},
                    {1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineOf(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(GraphicsScreenTest, LinesFromFarAwayDrawExactlyTheirVisiblePart) {
  // INT_MAX - INT_MIN is 2^32 - 1, more than an int holds, so coordinates have to be widened to 64
  // bits before they are subtracted.
  const struct {
    int x1, y1, x2, y2;
    std::set<Point> expected;
  } cases[] = {
      {INT_MIN, 240, INT_MAX, 240, Row(240, 0, 639)},
      {INT_MAX, 240, INT_MIN, 240, Row(240, 0, 639)},
      {300, INT_MIN, 300, INT_MAX, Column(300, 0, 479)},
      // The ideal line passes row 239.5 + a hair over the whole screen: row 240 everywhere.
      {INT_MIN, 0, INT_MAX, 479, Row(240, 0, 639)},
      {-1000, 100, 2000, 100, Row(100, 0, 639)},
      {INT_MIN, INT_MIN, 640, 480, [] {
         std::set<Point> diagonal;
         // The slope differs from 1 by about 160 / 2^31, which over 640 columns is far less than
         // half a pixel. The row therefore stays at the column minus 160, from (160, 0) to (639,
         // 479); the end point (640, 480) is itself off the screen.
         for (int i = 0; i < 480; ++i) diagonal.insert({i + 160, i});
         return diagonal;
       }()},
      {INT_MIN, INT_MIN, INT_MIN, INT_MAX, {}},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {}},
      {-10, -10, -10, 1000, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineOf(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
}

TEST_F(GraphicsScreenTest, ClippingMatchesTheUnclippedLineShiftedOntoTheScreen) {
  // A line that leaves the screen keeps the pixels it has inside: draw a line that fits, then
  // the same line shifted partly off the screen, and compare the overlap.
  const int lines[][4] = {{10, 10, 600, 300}, {600, 20, 30, 470}, {5, 400, 630, 7}, {320, 0, 100, 479}};
  const int shifts[][2] = {{-200, 0}, {0, -150}, {300, 250}, {-400, -400}, {150, -100}};
  for (int w : {1, 3}) {
    width = w;
    for (const auto& l : lines) {
      // This reference must fit on the screen with its copies, or pixels missing here would be
      // missing from the expected sets too. The line from (320, 0) to (100, 479) touches the first
      // and last rows, but it is steep, so its copies lie in the columns beside it.
      std::set<Point> whole = LineOf(l[0], l[1], l[2], l[3]);
      for (const auto& s : shifts) {
        std::set<Point> expected;
        for (auto [x, y] : whole)
          if (x + s[0] >= 0 && x + s[0] < 640 && y + s[1] >= 0 && y + s[1] < 480) expected.insert({x + s[0], y + s[1]});
        // Moving the end points to the screen's edge and drawing between the rounded points would
        // alter the slope and light other pixels. The clipped line has to keep the steps of the
        // whole one.
        EXPECT_EQ(LineOf(l[0] + s[0], l[1] + s[1], l[2] + s[0], l[3] + s[1]), expected)
            << "width " << w << " line " << l[0] << "," << l[1] << " shift " << s[0] << "," << s[1];
      }
    }
  }
}

// Straight lines and points are filled as boxes: the same pixels as the stepped raster with
// its copies across the major direction, clipped.
TEST_F(GraphicsScreenTest, StraightLinesLightWhatTheSteppedRasterLights) {
  // The pixels at and just beyond the edges, one inside, and the extremes of int. With two
  // directions and two widths this makes 2 * 2 * 9^3 = 2916 lines.
  const int values[] = {INT_MIN, -1, 0, 100, 479, 480, 639, 640, INT_MAX};
  for (int w : {1, 3}) {
    width = w;
    const int reach = w == 3 ? 1 : 0;
    for (int a : values)
      for (int b : values)
        for (int c : values) {
          for (bool horizontal : {true, false}) {
            // a and b are the ends along the line and c is its fixed coordinate; a equal to b
            // gives a point.
            const int x1 = horizontal ? a : c, y1 = horizontal ? c : a, x2 = horizontal ? b : c, y2 = horizontal ? c : b;
            std::set<Point> expected;
            // DrawLine takes its box shortcut for these lines and never reaches RasterizeLine, so
            // this is an independent result. The loop repeats what DrawLine does for slanted
            // lines, and the copies need their own clipping because they can fall outside when the
            // thin pixel does not.
            RasterizeLine(x1, y1, x2, y2, kGraphicsWidth, kGraphicsHeight, [&](int64_t x, int64_t y, bool xMajor) {
              for (int64_t d = -reach; d <= reach; ++d) {
                const int64_t px = xMajor ? x : x + d, py = xMajor ? y + d : y;
                if (px >= 0 && px < kGraphicsWidth && py >= 0 && py < kGraphicsHeight) expected.insert({int(px), int(py)});
              }
            });
            ASSERT_EQ(LineOf(x1, y1, x2, y2), expected) << w << ": " << x1 << "," << y1 << " " << x2 << "," << y2;
          }
        }
  }
}

TEST_F(GraphicsScreenTest, ExtremeEndPointsInEveryCombinationAreSafeAndSymmetric) {
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 239, 479, 639, 640, INT_MAX - 1, INT_MAX};
  width = 3;
  for (int x1 : values)
    for (int y1 : values)
      for (int x2 : {INT_MIN, 0, 320, INT_MAX})
        for (int y2 : {INT_MIN, 240, INT_MAX}) {
          DrawOnly(x1, y1, x2, y2);
          // A copy, since the next DrawOnly clears and redraws the same pixels. The line drawn
          // from its other end must match exactly, so ties have to round the same way in both
          // directions.
          std::vector<uint8_t> forward = display.pixels;
          DrawOnly(x2, y2, x1, y1);
          ASSERT_TRUE(display.pixels == forward) << x1 << "," << y1 << "," << x2 << "," << y2;
        }
}

TEST_F(GraphicsScreenTest, HorizontalTextFillsItsDocumentedBox) {
  const char* text = "w , (scala 1: 1.000E+00)";
  // The text's width in pixels; it hides the fixture's member of the same name, which is a line
  // width.
  int width = screen.TextPixelWidth(text);
  screen.SetDrawColor(12);
  screen.DrawTextAt(200, 465, text);
  // The first character's cell begins with its blank gap column; the brackets span every row.
  EXPECT_EQ(Bounds(), (Box{201, 465, 200 + width - 1, 465 + 8}));
  for (auto [x, y] : Lit()) EXPECT_EQ(screen.PixelAt(x, y), 12);
  // The box above is built from the measured width and would follow a font of the wrong size. For
  // the 24 characters these limits keep the average advance between 3 and 7 pixels.
  EXPECT_GT(width, 24 * 3);
  EXPECT_LT(width, 24 * 7);
}

TEST_F(GraphicsScreenTest, VerticalTextIsTheHorizontalTextTurnedCounterClockwise) {
  const char* text = "y , (scala 1: 1.000E+00)";
  int width = screen.TextPixelWidth(text);
  screen.DrawTextAt(0, 0, text);
  // Drawn at (0, 0), so each point is directly the column and row within the text.
  std::set<Point> horizontal = Lit();

  screen.OpenGraphics();
  screen.SetTextDirection(TextDirection::Vertical);
  EXPECT_EQ(screen.TextPixelWidth(text), width);
  // Centres the turned text on row 240.
  const int x = 140, y = 240 - width / 2;
  screen.DrawTextAt(x, y, text);
  std::set<Point> expected;
  // The text's column 0 lands on the lowest row, y + width - 1. That column is the blank gap of
  // the first character, which is why the lit box below ends one row higher, at y + width - 2.
  for (auto [c, r] : horizontal) expected.insert({x + r, y + width - 1 - c});
  EXPECT_EQ(Lit(), expected);
  // Columns 140 to 148: clear of a frame at column 149; the first character at the bottom.
  EXPECT_EQ(Bounds(), (Box{140, y, 148, y + width - 2}));
}

TEST_F(GraphicsScreenTest, TextIsClippedLikeTheSameTextDrawnWhole) {
  const char* text = "ordinata = -1.234E-05";
  screen.DrawTextAt(0, 0, text);
  std::set<Point> whole = Lit();
  for (TextDirection direction : {TextDirection::Horizontal, TextDirection::Vertical}) {
    // Cuts on the left and top, at the bottom, on the right and at the top. With { 0, -8 } only
    // the last of the nine rows of horizontal text remains, while vertical text loses the end of
    // its string.
    const int shifts[][2] = {{-7, -3}, {560, 475}, {635, 0}, {0, -8}};
    for (const auto& s : shifts) {
      screen.OpenGraphics();
      screen.SetTextDirection(direction);
      screen.DrawTextAt(0, 0, text);
      // The reference is drawn anew for each direction. In both, the given point is the top left
      // corner of the text's box, so one shift rule serves both.
      std::set<Point> reference = Lit();
      screen.OpenGraphics();
      screen.SetTextDirection(direction);
      screen.DrawTextAt(s[0], s[1], text);
      std::set<Point> expected;
      for (auto [x, y] : reference)
        if (x + s[0] >= 0 && x + s[0] < 640 && y + s[1] >= 0 && y + s[1] < 480) expected.insert({x + s[0], y + s[1]});
      EXPECT_EQ(Lit(), expected) << s[0] << "," << s[1];
    }
  }
  // If the text drew nothing, the comparisons above would hold between empty sets.
  EXPECT_FALSE(whole.empty());
  for (TextDirection direction : {TextDirection::Horizontal, TextDirection::Vertical})
    for (auto [x, y] : std::vector<Point>{{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX - 3}}) {
      screen.OpenGraphics();
      screen.SetTextDirection(direction);
      // Rows from INT_MAX - 3 pass the limit of int at the fifth of nine. The sums are made in 64
      // bits; a sum that wrapped round would not reliably stay off the screen.
      screen.DrawTextAt(x, y, text);
      EXPECT_TRUE(Lit().empty()) << x << "," << y;
    }
}

TEST_F(GraphicsScreenTest, CharactersBeyondAsciiComeFromTheBitmapFont) {
  // 0x82 is e acute in code page 437, drawn from the 8 x 9 console font after its gap column.
  screen.DrawTextAt(50, 60, "\x82");
  GlyphMask glyph = ConsoleGlyph8x9(0x82);
  std::set<Point> expected;
  // Column 50 is the gap, so glyph column c is drawn at 51 + c, up to column 58. With the gap the
  // advance is 1 + 8 = 9.
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 8; ++c)
      if (glyph.Lit(c, r)) expected.insert({51 + c, 60 + r});
  EXPECT_EQ(Lit(), expected);
  EXPECT_EQ(screen.TextPixelWidth("\x82"), 9);
}

TEST_F(GraphicsScreenTest, TextWidthIsTheSumOfTheAdvances) {
  EXPECT_EQ(screen.TextPixelWidth(""), 0);
  int a = screen.TextPixelWidth("y = "), b = screen.TextPixelWidth("sin(w)");
  // Nothing is added or taken away where two characters meet, so a text measured in pieces has the
  // width of the whole.
  EXPECT_EQ(screen.TextPixelWidth("y = sin(w)"), a + b);
  EXPECT_EQ(screen.TextPixelWidth("\x82\x9F"), 18);
}

// Fills the screen with a pattern that tells every pixel's neighbours apart.
void Pattern(GraphicsScreen& screen) {
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      // The colours run from 1 to 15, never 0, so each pixel counts as lit. One step right adds 7
      // and one step down adds 3, modulo 15: (0, 0) is 1, (1, 0) is 8 and (0, 1) is 4. A block put
      // back one pixel off would show.
      screen.SetFillColor((x * 7 + y * 3) % 15 + 1);
      screen.FillBox(x, y, x, y);
    }
}

TEST_F(GraphicsScreenTest, BlockSizeTakesCornersInAnyOrder) {
  EXPECT_EQ(screen.BlockByteSize(90, 110, 110, 90), screen.BlockByteSize(90, 90, 110, 110));
  EXPECT_EQ(screen.BlockByteSize(110, 90, 90, 110), screen.BlockByteSize(90, 90, 110, 110));
  // The header takes 4 bytes and each pixel one; both corners are included, so 90 to 110 is 21
  // pixels: 445 bytes.
  EXPECT_EQ(screen.BlockByteSize(90, 90, 110, 110), 4u + 21u * 21u);
  EXPECT_EQ(screen.BlockByteSize(5, 5, 5, 5), 5u);
  // Sides the block header cannot hold: nothing can be saved.
  EXPECT_EQ(screen.BlockByteSize(INT_MIN, 0, INT_MAX, 0), 0u);
}

TEST_F(GraphicsScreenTest, SaveAndRestoreGiveBackTheBlock) {
  Pattern(screen);
  std::vector<uint8_t> before = display.pixels;
  std::vector<uint8_t> block(screen.BlockByteSize(310, 250, 290, 230));
  screen.SaveBlock(310, 250, 290, 230, block);  // corners in any order
  screen.SetDrawColor(15);
  screen.DrawLine(291, 240, 309, 240);
  screen.DrawLine(300, 231, 300, 249);
  screen.SetFillColor(0);
  // Drawn outside the block, to show that the restore does not touch the rest of the screen.
  screen.FillBox(0, 0, 10, 10);
  // Takes the block's top left corner, whichever corners SaveBlock was given.
  screen.RestoreBlock(290, 230, block);
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      int expected = (x <= 10 && y <= 10) ? 0 : before[y * kGraphicsWidth + x];
      ASSERT_EQ(screen.PixelAt(x, y), expected) << x << "," << y;
    }
}

TEST_F(GraphicsScreenTest, BlocksPartlyOffTheScreenSaveZerosAndRestoreOnlyTheScreen) {
  Pattern(screen);
  std::vector<uint8_t> before = display.pixels;
  std::vector<uint8_t> block(screen.BlockByteSize(-10, -10, 10, 10));
  // The block is 21 x 21 pixels and screen pixel (0, 0) is at its column 10, row 10. The ten
  // columns and ten rows before that are off the screen and saved as 0.
  screen.SaveBlock(-10, -10, 10, 10, block);
  screen.SetFillColor(0);
  screen.FillBox(0, 0, 639, 479);

  screen.RestoreBlock(-10, -10, block);  // back in place: only the visible quarter
  EXPECT_EQ(Bounds(), (Box{0, 0, 10, 10}));
  for (int y = 0; y <= 10; ++y)
    for (int x = 0; x <= 10; ++x) EXPECT_EQ(screen.PixelAt(x, y), before[y * kGraphicsWidth + x]);

  screen.SetFillColor(9);
  screen.FillBox(0, 0, 639, 479);
  screen.RestoreBlock(100, 100, block);  // elsewhere: the off-screen part comes back as 0
  EXPECT_EQ(screen.PixelAt(100, 100), 0);
  EXPECT_EQ(screen.PixelAt(109, 109), 0);
  // 100 + 10 = 110 is where the saved (0, 0) lands; (109, 109) above is still in the zeros, and
  // (121, 121) below is the first point past the block's 21 pixels.
  EXPECT_EQ(screen.PixelAt(110, 110), before[0]);
  EXPECT_EQ(screen.PixelAt(99, 99), 9);
  EXPECT_EQ(screen.PixelAt(121, 121), 9);

  screen.RestoreBlock(INT_MAX - 5, INT_MIN, block);  // nowhere on the screen: nothing changes
  // Only columns and rows 0 to 9 of the block fit here, and those are all zeros.
  screen.RestoreBlock(630, 470, block);  // across the far corner: the block's off-screen zeros
  EXPECT_EQ(screen.PixelAt(630, 470), 0);
  EXPECT_EQ(screen.PixelAt(639, 479), 0);
  EXPECT_EQ(screen.PixelAt(629, 469), 9);
  EXPECT_EQ(screen.PixelAt(639, 0), 9);
}

TEST_F(GraphicsScreenTest, ShortBuffersChangeNothing) {
  Pattern(screen);
  std::vector<uint8_t> before = display.pixels;
  // One byte too few, 444 for 445, and filled with a marker so that even a written header would
  // show.
  std::vector<uint8_t> block(screen.BlockByteSize(0, 0, 20, 20) - 1, 0xAB);
  screen.SaveBlock(0, 0, 20, 20, block);
  for (uint8_t b : block) EXPECT_EQ(b, 0xAB);
  std::vector<uint8_t> whole(screen.BlockByteSize(0, 0, 20, 20));
  screen.SaveBlock(0, 0, 20, 20, whole);
  // The header still announces 21 x 21 pixels. RestoreBlock checks the size against it before
  // drawing, so a short block leaves no partial picture.
  whole.pop_back();
  screen.SetFillColor(0);
  screen.FillBox(0, 0, 639, 479);
  screen.RestoreBlock(0, 0, whole);
  // Shorter than the header, so it has to be turned away before the width and height are read.
  screen.RestoreBlock(0, 0, std::span<const uint8_t>());
  EXPECT_TRUE(Lit().empty());
}

TEST_F(GraphicsScreenTest, PixelAtIsZeroOffTheScreen) {
  screen.SetFillColor(14);
  // With the whole screen lit, a read that wrapped or was pulled to the edge would give 14: x =
  // 640 on row 0 would be pixel (0, 1) if only the array index were checked.
  screen.FillBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(screen.PixelAt(0, 0), 14);
  EXPECT_EQ(screen.PixelAt(639, 479), 14);
  for (auto [x, y] : std::vector<Point>{{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {INT_MIN, INT_MAX}})
    EXPECT_EQ(screen.PixelAt(x, y), 0);
}

}  // namespace
}  // namespace traccia
