// SPDX-License-Identifier: GPL-2.0-or-later
// The plot's model against its pixels: the keys of every fixture, and of a few sessions more,
// go through the whole dialogue, and at every key the plot waits for, each text of the model
// is drawn where the model says and each curve point is a pixel of its curve's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/devices.h"
#include "dialogue/dialogue.h"
#include "presenters/headless/key_script.h"
#include "support/program_run.h"
#include "support/headless_in_memory.h"

namespace traccia {
namespace {

namespace fs = std::filesystem;

using support::HeadlessInMemory;

// The text's own pixels, drawn alone on a screen of their own.
std::vector<uint8_t> TextPixels(const PlotText& text) {
  Display alone;
  GraphicsScreen screen(alone);
  screen.OpenGraphics();
  screen.SetDrawColor(15);
  screen.SetTextDirection(text.direction);
  screen.DrawTextAt(text.x, text.y, text.text);
  EXPECT_EQ(text.width, screen.TextPixelWidth(text.text)) << text.text;
  return alone.pixels;
}

bool UnderCrosshair(const PlotCrosshair& crosshair, int x, int y) {
  return crosshair.shown && std::abs(x - crosshair.x) <= crosshair.reach + 1 &&
         std::abs(y - crosshair.y) <= crosshair.reach + 1;
}

class ModelCheck {
 public:
  explicit ModelCheck(const Display& display) : display_(display), model_(display.plot) {
    // What lies over the curves: the texts, in their colours, and the crosshair.
    over_.assign(display.pixels.size(), -1);
    for (const PlotText& text : model_.texts) Cover(text);
    for (const PlotText& text : model_.readout) Cover(text);
  }

  void Expect(const std::string& where) const {
    SCOPED_TRACE(where);
    ASSERT_TRUE(model_.drawn);
    EXPECT_FALSE(model_.texts.empty());
    EXPECT_EQ(model_.frame.size(), 4u);
    EXPECT_EQ(model_.axes.size(), 2u);
    int texts = 0;
    for (const PlotText& text : model_.texts) texts += ExpectText(text, true);
    for (const PlotText& text : model_.readout) texts += ExpectText(text, false);
    EXPECT_GT(texts, 0);
    ASSERT_FALSE(model_.curves.empty());
    for (std::size_t c = 0; c < model_.curves.size(); ++c) ExpectCurve(c);
    const PlotCrosshair& crosshair = model_.crosshair;
    ASSERT_TRUE(crosshair.shown);
    EXPECT_EQ(Pixel(crosshair.x, crosshair.y), crosshair.color);
    EXPECT_EQ(Pixel(crosshair.x - crosshair.reach, crosshair.y), crosshair.color);
    EXPECT_EQ(Pixel(crosshair.x, crosshair.y + crosshair.reach), crosshair.color);
    const PlotPoint& sample = model_.curves[0].points[std::size_t(crosshair.sample)];
    EXPECT_EQ(sample.x, crosshair.x);
    EXPECT_EQ(sample.y, crosshair.y);
    const PlotBox& panel = model_.readoutPanel;
    EXPECT_EQ(Pixel(panel.x1, panel.y1), panel.color);
    EXPECT_EQ(Pixel(panel.x2, panel.y2), panel.color);
  }

 private:
  int Pixel(int x, int y) const {
    return x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight ? display_.pixels[y * kGraphicsWidth + x] : -1;
  }

  void Cover(const PlotText& text) {
    const std::vector<uint8_t> ink = TextPixels(text);
    for (std::size_t i = 0; i < ink.size(); ++i)
      if (ink[i] != 0) over_[i] = text.color;
  }

  // Every pixel of the text's strokes is the text's colour, but where the crosshair stands.
  int ExpectText(const PlotText& text, bool crosshairMayCover) const {
    const std::vector<uint8_t> ink = TextPixels(text);
    int lit = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) {
      if (ink[i] == 0) continue;
      ++lit;
      const int x = int(i % kGraphicsWidth), y = int(i / kGraphicsWidth);
      if (crosshairMayCover && UnderCrosshair(model_.crosshair, x, y)) continue;
      if (display_.pixels[i] != text.color) {
        ADD_FAILURE() << "'" << text.text << "' at (" << x << ", " << y << ") is " << int(display_.pixels[i])
                      << ", not " << text.color;
        return 0;
      }
    }
    EXPECT_GT(lit, 0) << "'" << text.text << "' has no pixels";
    return 1;
  }

  // A point is its curve's colour unless what is drawn later lies over it.
  void ExpectCurve(std::size_t c) const {
    const PlotCurve& curve = model_.curves[c];
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      const PlotPoint& p = curve.points[k];
      const int pixel = Pixel(p.x, p.y);
      if (pixel == curve.color || UnderCrosshair(model_.crosshair, p.x, p.y)) continue;
      if (pixel >= 0 && over_[std::size_t(p.y * kGraphicsWidth + p.x)] == pixel) continue;
      bool laterCurve = false;
      for (std::size_t later = c + 1; later < model_.curves.size(); ++later)
        laterCurve = laterCurve || model_.curves[later].color == pixel;
      if (laterCurve) continue;
      ADD_FAILURE() << "curve " << c + 1 << " sample " << k << " at (" << p.x << ", " << p.y << ") is " << pixel
                    << ", not " << curve.color;
      return;
    }
  }

  const Display& display_;
  const PlotModel& model_;
  std::vector<int> over_;
};

// Runs the dialogue on the keys, checking the model at every wait in the plot; the number of
// such waits.
int CheckedWaits(const std::string& script) {
  HeadlessInMemory presenter(ParseKeyScript(script).steps);
  Devices devices(presenter);
  int checked = 0;
  presenter.onWaitKey = [&] {
    if (!devices.display.graphicsMode) return;
    ModelCheck(devices.display).Expect("wait " + std::to_string(presenter.waits));
    ++checked;
  };
  RunDialogue(devices);
  return checked;
}

TEST(PlotModel, EveryFixturesPlotIsWhatItsModelSays) {
  const fs::path fixtures = fs::path(TRACCIA_SOURCE_DIR) / "tests" / "fixtures";
  int plots = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fixtures)) {
    const std::string script = support::ReadWholeFile(entry.path() / "keys");
    if (!ParseKeyScript(script).error.empty()) continue;  // a script the replay refuses draws nothing
    SCOPED_TRACE(entry.path().filename().string());
    plots += CheckedWaits(script);
  }
  EXPECT_GE(plots, 5);
}

// Two curves (texts in three colours, curve 2 over curve 1), the crosshair at both ends, a
// curve through the origin's 0, ranges that need the wide mapping, a domain on one side of 0.
TEST(PlotModel, SessionsOfEveryKindAreWhatTheirModelsSay) {
  const std::string sessions[] = {
      "2\nsin(w)\ncos(w)*w\n-10\n10\n<Left><Left><Right><Esc>n\nN\n",
      "2\nw\nw\n-1\n1\n<Right><Esc>n\nN\n",
      "1\nw\n-1\n1\n<Esc>n\nN\n",
      "1\nsin(w)*w\n-10\n10\n" + support::Repeated("<Left>", 101) + "<Esc>n\nN\n",
      "1\nfact(w)\n1\n33\n" + support::Repeated("<Right>", 101) + "<Esc>n\nN\n",
      "1\nexp(w)\n2\n3\n<Esc>n\nN\n",
  };
  for (const std::string& session : sessions) {
    SCOPED_TRACE(session);
    EXPECT_GE(CheckedWaits(session), 1);
  }
}

}  // namespace
}  // namespace traccia
