// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/cursor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "plotter/plot.h"
#include "support/plot_testing.h"
#include "support/headless_in_memory.h"

namespace traccia {
namespace {

using support::Identity;
using support::Num;
using support::OneCurve;
using support::Repeated;
using support::HeadlessInMemory;

// A white cross centred on (x, y), 9 pixels to each side of the centre and no further.
void ExpectCross(const std::vector<uint8_t>& screen, int x, int y) {
  auto at = [&](int px, int py) { return screen[py * kGraphicsWidth + px]; };
  for (int d = -9; d <= 9; ++d) {
    EXPECT_EQ(at(x + d, y), 15) << d;
    EXPECT_EQ(at(x, y + d), 15) << d;
  }
  EXPECT_NE(at(x + 10, y), 15);
  EXPECT_NE(at(x, y - 10), 15);
}

struct PanelText {
  int color;
  int y;
  const char* text;
};

// The readout region, with a margin, is exactly a red box from row top to row bottom (columns
// 0 to 110) with these texts at column 3.
void ExpectReadout(const std::vector<uint8_t>& screen, int top, int bottom, std::initializer_list<PanelText> texts) {
  Display display;
  GraphicsScreen panel(display);
  panel.OpenGraphics();
  panel.SetFillColor(4);
  panel.FillBox(0, top, 110, bottom);
  for (const PanelText& t : texts) {
    panel.SetDrawColor(t.color);
    panel.DrawTextAt(3, t.y, t.text);
  }
  for (int y = top - 5; y <= bottom + 5; ++y)
    for (int x = 0; x <= 115; ++x) ASSERT_EQ(screen[y * kGraphicsWidth + x], panel.PixelAt(x, y)) << x << " " << y;
}

// The screen of a plot drawn with the crosshair on sample k, without keys.
std::vector<uint8_t> PlotOnSample(const PlotCurves& curves, int k) {
  Display display;
  GraphicsScreen graphics(display);
  DrawPlotOnSample(graphics, curves, k);
  return display.pixels;
}

class CursorLoop : public ::testing::Test {
 protected:
  // The keys of script, "<snap NAME>" keeping the screen as it is when the next key is asked for.
  void Run(const std::string& script) {
    presenter = std::make_unique<HeadlessInMemory>(script);
    devices = std::make_unique<Devices>(*presenter);
    Plot(*devices, curves);
  }
  const std::vector<uint8_t>& Screen(std::size_t i) const { return presenter->Snapshots().at(i).display.pixels; }
  int Pauses(int ms) const {
    int n = 0;
    for (const std::string& e : presenter->Events()) n += e.ends_with(" pause " + std::to_string(ms));
    return n;
  }
  int Tones() const {
    int n = 0;
    for (const std::string& e : presenter->Events()) n += e.ends_with(" tone 220");
    return n;
  }

  PlotCurves curves = OneCurve("-25", "25", Identity);
  std::unique_ptr<HeadlessInMemory> presenter;
  std::unique_ptr<Devices> devices;
};

TEST_F(CursorLoop, StartsOnTheMiddleSampleWithItsReadout) {
  Run("<snap start><Esc>");
  ASSERT_EQ(presenter->Snapshots().size(), 1u);
  const std::vector<uint8_t>& screen = Screen(0);
  // Sample 100 of y = w over [-25, 25] is the origin.
  ExpectCross(screen, 390, 240);
  // A red panel with the abscissa and the ordinate in black.
  ExpectReadout(screen, 200, 280,
                {{0, 205, "ascissa ="}, {0, 220, " 0.00E+00"}, {0, 250, "ordinata ="}, {0, 265, " 0.00E+00"}});
  EXPECT_EQ(screen, PlotOnSample(curves, 100));
}

TEST_F(CursorLoop, ArrowsMoveOneSampleAndTheEndsBeep) {
  Run(Repeated("<Left>", 100) + "<snap a><Left><snap b>" + Repeated("<Right>", 200) + "<snap c><Right><snap d><Esc>");
  ASSERT_EQ(presenter->Snapshots().size(), 4u);
  EXPECT_EQ(Screen(0), PlotOnSample(curves, 0));
  EXPECT_EQ(Screen(1), PlotOnSample(curves, 0));
  EXPECT_EQ(Screen(2), PlotOnSample(curves, 200));
  EXPECT_EQ(Screen(3), PlotOnSample(curves, 200));
  // Only the 101st left press and the 201st right press beep; every move pauses 1 ms.
  const std::vector<std::string>& events = presenter->Events();
  ASSERT_EQ(events.size(), 100u + 4 + 200 + 4);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(events[i], std::to_string(i) + " pause 1") << i;
  EXPECT_EQ(events[100], "100 tone 220");
  EXPECT_EQ(events[101], "100 pause 400");
  EXPECT_EQ(events[102], "500 tone off");
  EXPECT_EQ(events[103], "500 pause 1");
  EXPECT_EQ(events[304], "701 tone 220");
  EXPECT_EQ(Tones(), 2);
  EXPECT_EQ(Pauses(1), 302);
}

TEST_F(CursorLoop, TypedCapitalsMoveLowerCaseAndOtherKeysDoNot) {
  Run("K<snap a>MM<snap b>km\nx<snap c><Esc>");
  ASSERT_EQ(presenter->Snapshots().size(), 3u);
  EXPECT_EQ(Screen(0), PlotOnSample(curves, 99));
  EXPECT_EQ(Screen(1), PlotOnSample(curves, 101));
  EXPECT_EQ(Screen(2), PlotOnSample(curves, 101));
  EXPECT_EQ(presenter->Events().size(), 3u);  // a 1 ms pause after each move, nothing else
}

TEST_F(CursorLoop, UpAndDownBeep400MsAt220HzAndMoveNothing) {
  Run("<Up><Down><snap a>HP<Esc>");
  EXPECT_EQ(presenter->Events(), (std::vector<std::string>{"0 tone 220", "0 pause 400", "400 tone off", "400 tone 220",
                                                         "400 pause 400", "800 tone off", "800 tone 220",
                                                         "800 pause 400", "1200 tone off", "1200 tone 220",
                                                         "1200 pause 400", "1600 tone off"}));
  EXPECT_EQ(Screen(0), PlotOnSample(curves, 100));
}

TEST_F(CursorLoop, PictureRestoredAfterMovingAwayAndBack) {
  // Along a steep curve the blocks of neighbouring samples overlap the curve, the axes and grid.
  curves = OneCurve("-3", "3", [](Real x) { return x * x * x; });
  Run("<snap a>" + Repeated("<Right>", 37) + Repeated("<Left>", 80) + Repeated("<Right>", 43) + "<snap b><Esc>");
  ASSERT_EQ(presenter->Snapshots().size(), 2u);
  EXPECT_EQ(Screen(0), Screen(1));
}

TEST_F(CursorLoop, EscLeavesABlankTextScreen) {
  Run(Repeated("<Right>", 3) + "<Esc><Right>");
  EXPECT_FALSE(devices->display.graphicsMode);
  for (const TextCell& cell : devices->display.cells) ASSERT_EQ(cell.character, ' ');
  EXPECT_EQ(presenter->Events().size(), 3u);  // the key after Esc is not read by the plot
  // The next plot starts again on the middle sample, with the same labels.
  Run("<snap start><Esc>");
  EXPECT_EQ(Screen(0), PlotOnSample(curves, 100));
}

TEST_F(CursorLoop, EndOfInputEndsThePlot) {
  Run(Repeated("<Left>", 5));
  EXPECT_FALSE(devices->display.graphicsMode);
  EXPECT_EQ(Pauses(1), 5);
}

TEST_F(CursorLoop, TwoCurvesCrosshairFollowsCurveOne) {
  curves = support::TwoCurves("-25", "25", Identity, [](Real x) { return x / Num("2"); });
  Run("<snap a>" + Repeated("<Left>", 60) + "<snap b><Esc>");
  ASSERT_EQ(presenter->Snapshots().size(), 2u);
  EXPECT_EQ(Screen(0), PlotOnSample(curves, 100));
  EXPECT_EQ(Screen(1), PlotOnSample(curves, 40));
  // Sample 40 is w = -15 on curve 1: column 245.8, row 369.
  const std::vector<uint8_t>& screen = Screen(1);
  ExpectCross(screen, 246, 369);
  ExpectReadout(screen, 190, 290,
                {{0, 195, "ascissa ="}, {0, 210, "-1.50E+01"}, {14, 230, "ordinata1 ="}, {14, 245, "-1.50E+01"},
                 {9, 265, "ordinata2 ="}, {9, 280, "-7.50E+00"}});
}

// The pointer goes to the sample whose column is nearest, as that many arrow keys would go,
// but a pointer move never beeps and a pointer off the plot area does nothing.
TEST_F(CursorLoop, PointerMovesToTheNearestSampleAsTheArrowsWould) {
  curves = OneCurve("-3", "3", Identity);  // the columns depend on the domain alone
  // Sample 125 stands at column 449 and sample 126 at 452: column 450 is nearest 125.
  Run("<click 450 240><snap click>" + Repeated("<Left>", 25) + Repeated("<Right>", 25) + "<snap keys><Esc>");
  ASSERT_EQ(presenter->Snapshots().size(), 2u);
  EXPECT_EQ(Screen(0), Screen(1));
  EXPECT_EQ(Screen(0), PlotOnSample(curves, 125));
  EXPECT_EQ(presenter->Snapshots()[0].display.plot.crosshair.sample, 125);
  EXPECT_EQ(presenter->Events()[0], "0 pause 1");  // a move's pause, as after a key

  const struct {
    const char* clicks;
    int sample;
    int moves;  // 1 ms pauses
  } cases[] = {
      {"<click 450 25>", 125, 1},                 // anywhere in the column, the area's rows included
      {"<click 450 455>", 125, 1},
      {"<click 150 240>", 0, 1},                  // the ends, without a beep
      {"<click 629 240>", 200, 1},
      {"<click 390 240>", 100, 0},                // the sample it is on: nothing to do
      {"<click 149 240>", 100, 0},                // off the plot area: the readout panel, the margins
      {"<click 630 240>", 100, 0},
      {"<click 450 24>", 100, 0},
      {"<click 450 456>", 100, 0},
      {"<click 50 240>", 100, 0},
      {"<click 200 100><click 300 100><click 450 100>", 125, 3},  // a drag: where it ends
      {"<click 450 100><click 10 100>", 125, 1},
  };
  for (const auto& c : cases) {
    Run(std::string(c.clicks) + "<snap a><Esc>");
    ASSERT_EQ(presenter->Snapshots().size(), 1u) << c.clicks;
    EXPECT_EQ(Screen(0), PlotOnSample(curves, c.sample)) << c.clicks;
    EXPECT_EQ(Pauses(1), c.moves) << c.clicks;
    EXPECT_EQ(Tones(), 0) << c.clicks;
  }
}

TEST_F(CursorLoop, PointerOnAColumnOfManySamplesGoesNoFurtherThanItMust) {
  // A domain far from 0 crowds its samples into a few columns at the right of the frame.
  curves = OneCurve("1000", "1001", Identity);
  const PlotState state = ComputePlotGeometry(curves);
  const int left = MapX(state, curves.xs[0]);
  int first = 100;  // the sample nearest 100 in the column of sample 0
  while (MapX(state, curves.xs[first]) != left) --first;
  ASSERT_GT(first, 0) << "the samples are not crowded";
  Run("<click " + std::to_string(left) + " 240><snap a><Esc>");
  ASSERT_EQ(presenter->Snapshots().size(), 1u);
  EXPECT_EQ(presenter->Snapshots()[0].display.plot.crosshair.sample, first);
  EXPECT_EQ(Screen(0), PlotOnSample(curves, first));
}

}  // namespace
}  // namespace traccia
