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

// The memory in use, counted for the whole test program: every allocation carries its size in
// a header so that the live bytes are known at any moment.
namespace {
std::size_t liveBytes = 0;
std::size_t allocations = 0;
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

// Kept out of line: inlined into a caller, the compiler would see the header arithmetic and the
// malloc/free pair as misuse of the object new gave.
__attribute__((noinline)) void* operator new(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  liveBytes += size;
  ++allocations;
  return static_cast<char*>(block) + kHeader;
}
__attribute__((noinline)) void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  liveBytes -= *static_cast<std::size_t*>(block);
  std::free(block);
}
__attribute__((noinline)) void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace traccia {
namespace {

using testing::Down;
using testing::Esc;
using testing::Left;
using testing::Identity;
using testing::Num;
using testing::OneCurve;
using testing::Right;
using testing::ScriptedKey;
using testing::ScriptedPresenter;
using testing::Typed;
using testing::Up;

// Keys to press, and the moments at which the screen is kept.
class Script {
 public:
  Script& Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      keys_.push_back({key, snapNext_});
      snapNext_ = false;
    }
    return *this;
  }
  Script& Snap() {
    snapNext_ = true;
    return *this;
  }
  std::vector<ScriptedKey> Keys() const { return keys_; }

 private:
  std::vector<ScriptedKey> keys_;
  bool snapNext_ = false;
};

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
  void Run(const Script& script) {
    presenter = std::make_unique<ScriptedPresenter>(script.Keys());
    devices = std::make_unique<Devices>(*presenter);
    if (curves.twoCurves) {
      PlotTwoCurves(*devices, curves.xs, curves.ys1, curves.ys2, curves.count, curves.title1, curves.title2,
                    curves.xLabel, curves.yLabel);
    } else {
      PlotOneCurve(*devices, curves.xs, curves.ys1, curves.count, curves.title1, curves.xLabel, curves.yLabel);
    }
  }
  int Pauses(int ms) const {
    int n = 0;
    for (const std::string& e : presenter->events) n += e.ends_with(" pause " + std::to_string(ms));
    return n;
  }
  int Tones() const {
    int n = 0;
    for (const std::string& e : presenter->events) n += e.ends_with(" tone 220");
    return n;
  }

  PlotCurves curves = OneCurve("-25", "25", Identity);
  std::unique_ptr<ScriptedPresenter> presenter;
  std::unique_ptr<Devices> devices;
};

TEST_F(CursorLoop, StartsOnTheMiddleSampleWithItsReadout) {
  Run(Script().Snap().Press(Esc()));
  ASSERT_EQ(presenter->snapshots.size(), 1u);
  const std::vector<uint8_t>& screen = presenter->snapshots[0];
  // Sample 100 of y = w over [-25, 25] is the origin.
  ExpectCross(screen, 390, 240);
  // A red panel with the abscissa and the ordinate in black.
  ExpectReadout(screen, 200, 280,
                {{0, 205, "ascissa ="}, {0, 220, " 0.00E+00"}, {0, 250, "ordinata ="}, {0, 265, " 0.00E+00"}});
  EXPECT_EQ(screen, PlotOnSample(curves, 100));
}

TEST_F(CursorLoop, ArrowsMoveOneSampleAndTheEndsBeep) {
  Run(Script().Press(Left(), 100).Snap().Press(Left()).Snap().Press(Right(), 200).Snap().Press(Right()).Snap().Press(
      Esc()));
  ASSERT_EQ(presenter->snapshots.size(), 4u);
  EXPECT_EQ(presenter->snapshots[0], PlotOnSample(curves, 0));
  EXPECT_EQ(presenter->snapshots[1], PlotOnSample(curves, 0));
  EXPECT_EQ(presenter->snapshots[2], PlotOnSample(curves, 200));
  EXPECT_EQ(presenter->snapshots[3], PlotOnSample(curves, 200));
  // Only the 101st left press and the 201st right press beep; every move pauses 1 ms.
  const std::vector<std::string>& events = presenter->events;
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
  Run(Script()
          .Press(Typed('K'))
          .Snap()
          .Press(Typed('M'))
          .Press(Typed('M'))
          .Snap()
          .Press(Typed('k'))
          .Press(Typed('m'))
          .Press(Typed('\r'))
          .Press(Typed('x'))
          .Snap()
          .Press(Esc()));
  ASSERT_EQ(presenter->snapshots.size(), 3u);
  EXPECT_EQ(presenter->snapshots[0], PlotOnSample(curves, 99));
  EXPECT_EQ(presenter->snapshots[1], PlotOnSample(curves, 101));
  EXPECT_EQ(presenter->snapshots[2], PlotOnSample(curves, 101));
  EXPECT_EQ(presenter->events.size(), 3u);  // a 1 ms pause after each move, nothing else
}

TEST_F(CursorLoop, UpAndDownBeep400MsAt220HzAndMoveNothing) {
  Run(Script().Press(Up()).Press(Down()).Snap().Press(Typed('H')).Press(Typed('P')).Press(Esc()));
  EXPECT_EQ(presenter->events, (std::vector<std::string>{"0 tone 220", "0 pause 400", "400 tone off", "400 tone 220",
                                                         "400 pause 400", "800 tone off", "800 tone 220",
                                                         "800 pause 400", "1200 tone off", "1200 tone 220",
                                                         "1200 pause 400", "1600 tone off"}));
  EXPECT_EQ(presenter->snapshots[0], PlotOnSample(curves, 100));
}

TEST_F(CursorLoop, PictureRestoredAfterMovingAwayAndBack) {
  // Along a steep curve the blocks of neighbouring samples overlap the curve, the axes and grid.
  curves = OneCurve("-3", "3", [](Real x) { return x * x * x; });
  Run(Script().Snap().Press(Right(), 37).Press(Left(), 80).Press(Right(), 43).Snap().Press(Esc()));
  ASSERT_EQ(presenter->snapshots.size(), 2u);
  EXPECT_EQ(presenter->snapshots[0], presenter->snapshots[1]);
}

TEST_F(CursorLoop, EscLeavesABlankTextScreen) {
  Run(Script().Press(Right(), 3).Press(Esc()).Press(Right()));
  EXPECT_FALSE(devices->display.graphicsMode);
  for (const TextCell& cell : devices->display.cells) ASSERT_EQ(cell.character, ' ');
  EXPECT_EQ(presenter->events.size(), 3u);  // the key after Esc is not read by the plot
  // The next plot starts again on the middle sample, with the same labels.
  Run(Script().Snap().Press(Esc()));
  EXPECT_EQ(presenter->snapshots[0], PlotOnSample(curves, 100));
}

TEST_F(CursorLoop, EndOfInputEndsThePlot) {
  Run(Script().Press(Left(), 5));
  EXPECT_FALSE(devices->display.graphicsMode);
  EXPECT_EQ(Pauses(1), 5);
}

TEST_F(CursorLoop, TwoCurvesCrosshairFollowsCurveOne) {
  curves = testing::TwoCurves("-25", "25", Identity, [](Real x) { return x / Num("2"); });
  Run(Script().Snap().Press(Left(), 60).Snap().Press(Esc()));
  ASSERT_EQ(presenter->snapshots.size(), 2u);
  EXPECT_EQ(presenter->snapshots[0], PlotOnSample(curves, 100));
  EXPECT_EQ(presenter->snapshots[1], PlotOnSample(curves, 40));
  // Sample 40 is w = -15 on curve 1: column 245.8, row 369.
  const std::vector<uint8_t>& screen = presenter->snapshots[1];
  ExpectCross(screen, 246, 369);
  ExpectReadout(screen, 190, 290,
                {{0, 195, "ascissa ="}, {0, 210, "-1.50E+01"}, {14, 230, "ordinata1 ="}, {14, 245, "-1.50E+01"},
                 {9, 265, "ordinata2 ="}, {9, 280, "-7.50E+00"}});
}

TEST_F(CursorLoop, AnyNumberOfMovesLeavesTheMemoryInUseUnchanged) {
  Script script;
  for (int i = 0; i < 20; ++i) script.Press(Right(), 60).Press(Left(), 150).Press(Right(), 90);
  script.Press(Esc());
  std::vector<std::size_t> inUse;
  inUse.reserve(8000);
  std::size_t allocationsAtFirstKey = 0;
  presenter = std::make_unique<ScriptedPresenter>(script.Keys());
  presenter->logEvents = false;
  presenter->onWaitKey = [&] {
    if (inUse.empty()) allocationsAtFirstKey = allocations;
    inUse.push_back(liveBytes);
  };
  devices = std::make_unique<Devices>(*presenter);
  PlotOneCurve(*devices, curves.xs, curves.ys1, curves.count, curves.title1, curves.xLabel, curves.yLabel);
  const std::size_t allocationsDuringMoves = allocations - allocationsAtFirstKey;

  ASSERT_EQ(inUse.size(), 20u * 300 + 1);
  for (std::size_t i = 1; i < inUse.size(); ++i) ASSERT_EQ(inUse[i], inUse[0]) << "after key " << i;
  // A block is obtained for every crosshair drawn, and released before the next one.
  EXPECT_GE(allocationsDuringMoves, 20u * 300);
}

TEST(Crosshair, HoldsABlockExactlyWhileDrawn) {
  const PlotCurves curves = OneCurve("-25", "25", Identity);
  Display display;
  GraphicsScreen graphics(display);
  PlotState state = ComputePlotGeometry(curves);
  graphics.OpenGraphics();
  Crosshair crosshair(graphics, curves, state);
  EXPECT_FALSE(crosshair.HoldsBlock());
  const std::vector<uint8_t> before = display.pixels;
  const std::size_t bytesBefore = liveBytes;
  crosshair.DrawCursor(7);
  EXPECT_TRUE(crosshair.HoldsBlock());
  EXPECT_EQ(liveBytes - bytesBefore, graphics.BlockByteSize(0, 0, 20, 20));
  crosshair.EraseCursor(7);
  EXPECT_FALSE(crosshair.HoldsBlock());
  EXPECT_EQ(liveBytes, bytesBefore);
  EXPECT_EQ(display.pixels, before);
  EXPECT_EQ(MiddleSample(201), 100);
  EXPECT_EQ(MiddleSample(4), 2);  // 1.5, away from zero
}

}  // namespace
}  // namespace traccia
