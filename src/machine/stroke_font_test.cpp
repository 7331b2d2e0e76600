// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/stroke_font.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/bitmap_font.h"
#include "machine/small_font.h"

namespace traccia {
namespace {

// Checks the stroked glyphs, the small font built on them and the console's bitmap fonts by
// reading which pixels of their masks are lit. InkRows reduces a mask to its first and last lit
// rows, and the tests compare these with the baseline on row 6 and the cell's last row, 8. A mask
// without ink keeps the starting values, so a bottom of -1 means blank.
struct Rows {
  int top = 99, bottom = -1;
};

Rows InkRows(const GlyphMask& glyph) {
  Rows rows;
  for (int r = 0; r < glyph.height; ++r)
    for (int c = 0; c < glyph.width; ++c)
      if (glyph.Lit(c, r)) {
        rows.top = std::min(rows.top, r);
        rows.bottom = std::max(rows.bottom, r);
      }
  return rows;
}

TEST(StrokeFont, CapitalsAreSevenRowsOnTheBaselineAndDescendersStayInTheLine) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    Rows rows = InkRows(StrokeGlyph(c));
    EXPECT_EQ(rows.top, 0) << c;
    EXPECT_EQ(rows.bottom, 6) << c;
  }
  for (char c : std::string("0123456789bdhkl")) EXPECT_EQ(InkRows(StrokeGlyph(c)).bottom, 6) << c;
  for (char c : std::string("gjpqy")) EXPECT_EQ(InkRows(StrokeGlyph(c)).bottom, 8) << c;
  for (char c : std::string("acemnorsuvwxz")) {
    EXPECT_EQ(InkRows(StrokeGlyph(c)).top, 2) << c;
    EXPECT_EQ(InkRows(StrokeGlyph(c)).bottom, 6) << c;
  }
  // Reaching from y -16 to 16, these would start on row -1 by the capitals' scale, so they take
  // the tall one: 0 * 8 / 32 gives row 0 and 32 * 8 / 32 row 8.
  for (char c : std::string("()[]{}|")) {
    EXPECT_EQ(InkRows(StrokeGlyph(c)).top, 0) << c;
    EXPECT_EQ(InkRows(StrokeGlyph(c)).bottom, kSmallFontHeight - 1) << c;
  }
}

TEST(StrokeFont, EveryGlyphHasAGapColumnThenInkUpToItsAdvance) {
  // Starts at 33 because the space has no ink; it is checked apart below.
  for (int c = 33; c <= 126; ++c) {
    GlyphMask glyph = StrokeGlyph(uint8_t(c));
    ASSERT_EQ(glyph.height, kSmallFontHeight);
    // The narrowest cell is the gap and one column of ink: 1 + 0 + 1.
    ASSERT_GE(glyph.width, 2) << c;
    ASSERT_LE(glyph.width, 16) << c;
    bool first = false, last = false;
    for (int r = 0; r < glyph.height; ++r) {
      EXPECT_FALSE(glyph.Lit(0, r)) << c;
      first = first || glyph.Lit(1, r);
      last = last || glyph.Lit(glyph.width - 1, r);
    }
    EXPECT_TRUE(first && last) << c;
  }
  // With no ink to measure, the width comes from the glyph's left and right bounds.
  GlyphMask blank = StrokeGlyph(' ');
  EXPECT_GT(blank.width, 2);
  EXPECT_EQ(InkRows(blank).bottom, -1);
}

TEST(StrokeFont, DistinctStrokesOfSmallLettersStayApart) {
  // The two bars of '=' and the three of 'E' fall on separate rows.
  auto barRows = [](char c) {
    GlyphMask glyph = StrokeGlyph(c);
    int bars = 0;
    for (int r = 0; r < glyph.height; ++r) {
      int lit = 0;
      for (int x = 0; x < glyph.width; ++x) lit += glyph.Lit(x, r);
      // The gap column is dark, so width - 1 columns can be lit; a bar may miss one of them.
      bars += lit >= glyph.width - 2;
    }
    return bars;
  };
  EXPECT_EQ(barRows('='), 2);
  EXPECT_EQ(barRows('-'), 1);
  EXPECT_EQ(barRows('E'), 3);
}

TEST(SmallFont, OnlyPrintableAsciiIsStroked) {
  EXPECT_FALSE(HasStrokeGlyph(31));
  EXPECT_TRUE(HasStrokeGlyph(32));
  EXPECT_TRUE(HasStrokeGlyph(126));
  EXPECT_FALSE(HasStrokeGlyph(127));
  EXPECT_FALSE(HasStrokeGlyph(0x82));
  EXPECT_EQ(SmallFontGlyph('A').rows, StrokeGlyph('A').rows);
  // Outside the stroked range the 8-column bitmap is shifted right by one for the gap: 1 + 8.
  EXPECT_EQ(SmallFontGlyph(0x82).width, 9);
}

TEST(BitmapFont, ConsoleFontsAreInCodePage437Order) {
  // e acute (0x82), the florin sign (0x9F), the box-drawing vertical (0xB3), as the console
  // font draws them, one byte per row, bit 7 leftmost.
  const struct {
    uint8_t character;
    uint8_t rows[9];
  } cases[] = {
      {0x82, {0x1C, 0x00, 0x78, 0xCC, 0xFC, 0xC0, 0x78, 0x00, 0x00}},
      {0x9F, {0x0E, 0x1B, 0x18, 0x3C, 0x18, 0x18, 0xD8, 0x70, 0x00}},
      {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
      {'E', {0xFE, 0x62, 0x68, 0x78, 0x68, 0x62, 0xFE, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    GlyphMask glyph = ConsoleGlyph8x9(c.character);
    for (int r = 0; r < 9; ++r)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(glyph.Lit(x, r), bool(c.rows[r] & (0x80 >> x))) << int(c.character) << " row " << r;
  }
  // The text-mode font: a full block and the blank.
  GlyphMask block = ConsoleGlyph8x16(0xDB), blank = ConsoleGlyph8x16(' ');
  EXPECT_EQ(block.height, 16);
  for (int r = 0; r < 16; ++r)
    for (int x = 0; x < 8; ++x) {
      EXPECT_TRUE(block.Lit(x, r));
      EXPECT_FALSE(blank.Lit(x, r));
    }
}

}  // namespace
}  // namespace traccia
