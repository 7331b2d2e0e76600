// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/text/text_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/devices.h"
#include "plotter/plot.h"
#include "presenters/headless/silent_presenter.h"
#include "support/plot_testing.h"

namespace traccia {
namespace {

// The console's own writes, on a display the lines are told from.
class TextLinesTest : public ::testing::Test {
 protected:
  void Put(int column, int row, const std::string& text) {
    devices.console.MoveCursor(column, row);
    devices.console.WriteText(text);
  }
  void Cursor(int column, int row) { devices.console.MoveCursor(column, row); }
  std::string Show() { return lines.Show(devices.display); }

  SilentPresenter silent;
  Devices devices{silent};
  TextLines lines;
};

TEST_F(TextLinesTest, EachNewRowIsOneLineInReadingOrderAndTheCursorsRowStaysOpen) {
  Put(24, 3, "TITOLO");
  Put(2, 1, "prima riga");
  Put(1, 16, "y = ");
  EXPECT_EQ(Show(), "prima riga\nTITOLO\ny = ");
  EXPECT_EQ(Show(), "");  // nothing new
  // The answer as it is typed, a Backspace as the terminal's erase, Enter ends the line.
  Put(5, 16, "si");
  EXPECT_EQ(Show(), "si");
  Put(6, 16, " ");
  Cursor(6, 16);
  EXPECT_EQ(Show(), "\b \b");
  Put(6, 16, "in(w)");
  EXPECT_EQ(Show(), "in(w)");
  Cursor(1, 17);
  EXPECT_EQ(Show(), "\n");
  // The screen cleared and written again as it was: no news but the new question.
  devices.console.ClearWindow();
  Put(24, 3, "TITOLO");
  Put(2, 1, "prima riga");
  Put(1, 16, "y = sin(w)");
  Put(1, 24, "Vuoi continuare ? (S/N) : ");
  EXPECT_EQ(Show(), "Vuoi continuare ? (S/N) : ");
  Put(27, 24, "\x9F");  // code page 437's florin
  EXPECT_EQ(Show(), "\u0192");
  // Another question where the answered one was is a line of its own; a row wiped ends its line.
  Put(1, 24, "Vuoi cambiare gli estremi ? (S/N) : ");
  EXPECT_EQ(Show(), "\nVuoi cambiare gli estremi ? (S/N) : ");
  devices.console.ClearWindow();
  Cursor(1, 24);
  EXPECT_EQ(Show(), "\n");
  EXPECT_EQ(lines.Close(), "");
}

// A line end on the last row scrolls the window up under its heading: only the new row is news.
TEST_F(TextLinesTest, AScrolledScreenIsNotToldAgain) {
  devices.console.SetTextWindow(1, 1, 80, 1);
  Put(1, 1, "intestazione");
  devices.console.SetTextWindow(1, 2, 80, 25);
  Put(1, 2, "titolo");
  Put(1, 24, "Vuoi continuare ? (S/N) : N");
  EXPECT_EQ(Show(), "intestazione\ntitolo\nVuoi continuare ? (S/N) : N");
  devices.console.WriteLine("");
  Put(1, 24, "dopo");
  ASSERT_EQ(devices.display.Cell(0, 1).character, 't');  // scrolled
  EXPECT_EQ(Show(), "\ndopo");
}

TEST_F(TextLinesTest, ARowChangedAboveTheOpenLineEndsItFirst) {
  Put(1, 10, "domanda : ");
  EXPECT_EQ(Show(), "domanda : ");
  Put(1, 5, "errore");
  Cursor(11, 10);
  EXPECT_EQ(Show(), "\nerrore\ndomanda : ");  // the question is asked again below the error
}

TEST_F(TextLinesTest, ThePlotIsOneLineThenOneLinePerReadoutAndAWordAtTheEnd) {
  const PlotCurves curves = support::OneCurve("-3", "3", support::Identity, "y = w");
  EXPECT_EQ(lines.Beep(), "");  // no word outside the plot
  DrawPlotOnSample(devices.graphics, curves, 100);
  EXPECT_EQ(Show(),
            "y = w, w da -3.00E+00 a 3.00E+00, y da -3.00E+00 a 3.00E+00\n"
            "ascissa = 0.00E+00   ordinata = 0.00E+00\n");
  DrawPlotOnSample(devices.graphics, curves, 101);
  EXPECT_EQ(Show(), "ascissa = 3.00E-02   ordinata = 3.00E-02\n");
  EXPECT_EQ(lines.Beep(), "fine della curva\n");
  devices.graphics.CloseGraphics();
  EXPECT_EQ(Show(), "");
  EXPECT_EQ(lines.Beep(), "");
}

TEST_F(TextLinesTest, TwoCurvesNameBothAndReadBothOrdinates) {
  const PlotCurves curves = support::TwoCurves("-3", "3", support::Identity, [](Real x) { return x / Real::FromInt(2); });
  DrawPlotOnSample(devices.graphics, curves, 200);
  const std::string shown = Show();
  EXPECT_TRUE(shown.starts_with("y1 = w, y2 = w/2, w da ")) << shown;
  EXPECT_TRUE(shown.ends_with("\nascissa = 3.00E+00   ordinata1 = 3.00E+00   ordinata2 = 1.50E+00\n")) << shown;
}

TEST_F(TextLinesTest, NoEscapeEverAndLineEndsOnly) {
  Put(0, 0, "\x1b[31m");  // a typed Esc shows as code page 437's arrow, never as ESC
  Cursor(0, 5);
  const std::string shown = Show();
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
  EXPECT_EQ(shown.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace traccia
