// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/browser/screen_reader_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/graphics_screen.h"
#include "plotter/plot.h"
#include "support/plot_testing.h"

namespace traccia {
namespace {

// Checks the lines made for a screen reader in both modes: the text screen from cells written
// straight into a Display, the plot by drawing real curves through GraphicsScreen and reading the
// same Display back. The expected strings are whole lines, so a change in the plot's wording or
// number format shows here too.
TEST(ScreenReaderText, TheTextScreenIsItsRowsInUnicode) {
  Display display;
  const std::string title = "  y = \x9F(w)  ";  // 159 is the florin sign
  for (std::size_t i = 0; i < title.size(); ++i) display.Cell(int(i), 2).character = uint8_t(title[i]);
  display.Cell(79, 24).character = 'x';
  const std::vector<std::string> rows = ScreenReaderText(display);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[2], "  y = \xC6\x92(w)");  // the blanks before it kept, those after cut
  EXPECT_EQ(rows[24], std::string(79, ' ') + "x");
}

TEST(ScreenReaderText, ThePlotIsItsTitleRangesAndReadout) {
  Display display;
  GraphicsScreen graphics(display);
  graphics.OpenGraphics();
  EXPECT_TRUE(ScreenReaderText(display).empty());  // graphics mode before a plot is drawn: nothing to say
  // The expected readout fits 200 equal steps over the range: -3 + 120 * 6 / 200 = 0.6.
  DrawPlotOnSample(graphics, support::OneCurve("-3", "3", support::Identity), 120);
  EXPECT_EQ(ScreenReaderText(display), (std::vector<std::string>{
                                      "y = w",
                                      "w , (scala 1: 1.000E-01): da -3.00E+00 a 3.00E+00",
                                      "y , (scala 1: 1.000E-01): da -3.00E+00 a 3.00E+00",
                                      "ascissa = 6.00E-01, ordinata = 6.00E-01",
                                  }));

  const PlotCurves two = support::TwoCurves("-25", "25", support::Identity,
                                            [](Real x) { return x / support::Num("2"); });
  // Drawn over the first plot on the same display: if the first plot's texts were still listed
  // there would be eight range ends, not four, and the range lines would be missing.
  DrawPlotOnSample(graphics, two, 100);
  const std::vector<std::string> lines = ScreenReaderText(display);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "w , w/2");
  EXPECT_EQ(lines[3], "ascissa = 0.00E+00, ordinata1 = 0.00E+00, ordinata2 = 0.00E+00");
}

}  // namespace
}  // namespace traccia
