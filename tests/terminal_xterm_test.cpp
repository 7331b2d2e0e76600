// SPDX-License-Identifier: GPL-2.0-or-later
// A real sixel terminal: xterm as a VT340 under Xvfb, with TERM=xterm, so that only the
// terminal's own answer to the device attributes can tell the program it shows sixel. Typed
// with xdotool, looked at with ImageMagick's import.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "machine/display.h"
#include "support/program_run.h"
#include "support/pieces.h"
#include "support/rgb_png.h"
#include "support/x_display.h"

namespace traccia::support {
namespace {

namespace fs = std::filesystem;

int CountPixels(const RgbImage& image, const std::function<bool(uint32_t)>& matches) {
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) count += matches(image.At(x, y)) ? 1 : 0;
  return count;
}

bool Bluish(uint32_t rgb) { return (rgb & 0xFF) > 150 && (rgb >> 16 & 0xFF) < 60 && (rgb >> 8 & 0xFF) < 60; }

// What a test may do at the plot: look at the window, press keys, click at a pixel of it.
struct AtThePlot {
  std::function<RgbImage()> screenshot;
  std::function<void(const std::string&)> key;
  std::function<void(int, int)> click;
};

// A session of sin(w) in an xterm as a VT340 of geometry cells of the default 6 x 13 font, the
// program started by wrap(program) in a shell: the title screen, the plot as a picture (looked
// at further by checkPlot, then used by atPlot), Esc back to the text.
void ExpectThePlotAsAPicture(const std::string& geometry, const std::function<std::string(const std::string&)>& wrap,
                             const std::function<void(const RgbImage&)>& checkPlot = {},
                             const std::function<void(const AtThePlot&)>& atPlot = {}) {
  const fs::path dir = ScratchFolder();
  XDisplay display(1600, 1200);
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const std::string program = ShellQuoted(TRACCIA_BINARY) + " --display=terminal; echo $? > " +
                              ShellQuoted((dir / "status").string());
  BackgroundProcess xterm({"xterm", "-ti", "vt340", "-tn", "xterm", "-geometry", geometry, "-e", "sh", "-c", wrap(program)},
                          {"DISPLAY=" + display.Name(), "LANG=C.UTF-8",
                           kLibraryLeaksLeftOut});
  ASSERT_TRUE(xterm.Started());
  std::string window;
  ASSERT_TRUE(WaitUntil([&] {
    window = FirstLine(display.Run("xdotool search --class xterm"));
    return !window.empty();
  }));
  const fs::path shot = dir / "shot.png";
  auto screenshot = [&] {
    RgbImage image;
    display.Run("import -window " + window + " " + ShellQuoted(shot.string()));
    ReadRgbPng(shot.string(), &image);
    return image;
  };
  // With no window manager the focus is the test's to give, and xdotool types to where it is.
  auto focus = [&] {
    ASSERT_TRUE(WaitUntil([&] {
      display.Run("xdotool windowfocus " + window);
      return FirstLine(display.Run("xdotool getwindowfocus")) == window;
    })) << "xterm does not take the focus";
  };
  auto type = [&](const std::string& text) {
    focus();
    display.Run("xdotool type -- " + ShellQuoted(text));
  };
  auto key = [&](const std::string& names) {
    focus();
    display.Run("xdotool key " + names);
  };

  // The title screen, white on blue.
  ASSERT_TRUE(WaitUntil([&] { return CountPixels(screenshot(), Bluish) > 50000; }));
  type("1");
  key("Return");
  type("sin(w)");
  key("Return");
  type("-3");
  key("Return");
  type("3");
  key("Return");
  // The plot, as pixels in the PC colours: the cyan frame, the red readout, the yellow curve.
  RgbImage plot;
  auto countOf = [&](uint32_t colour) { return CountPixels(plot, [&](uint32_t rgb) { return NearColour(rgb, colour); }); };
  ASSERT_TRUE(WaitUntil([&] {
    plot = screenshot();
    return countOf(kPalette[3]) > 20000 && countOf(kPalette[4]) > 1000 && countOf(kPalette[14]) > 200;
  })) << "no plot in " << shot;
  EXPECT_LT(CountPixels(plot, Bluish), 1000);
  if (checkPlot) checkPlot(plot);
  if (atPlot) {
    atPlot({screenshot, key, [&](int x, int y) {
              focus();
              display.Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                          " click 1");
            }});
  }
  key("Left Left Escape");
  ASSERT_TRUE(WaitUntil([&] {
    plot = screenshot();
    return countOf(kPalette[3]) == 0 && CountPixels(plot, Bluish) > 50000;
  })) << "the plot did not leave: " << shot;
  type("n");
  key("Return");
  type("N");
  key("Return");
  std::string status;
  ASSERT_TRUE(WaitUntil([&] { return bool(std::ifstream(dir / "status") >> status); }));
  EXPECT_EQ(status, "0");
}

std::string ByItself(const std::string& program) { return program; }

// The pieces of the curve and the crosshair over it within the plot's cyan area.
int CurvePieces(const RgbImage& plot, int* whiteInside = nullptr) {
  int x1 = plot.width, y1 = plot.height, x2 = -1, y2 = -1;
  for (int y = 0; y < plot.height; ++y)
    for (int x = 0; x < plot.width; ++x)
      if (NearColour(plot.At(x, y), kPalette[3])) {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      }
  if (whiteInside != nullptr) {
    *whiteInside = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) *whiteInside += NearColour(plot.At(x, y), kPalette[15]) ? 1 : 0;
  }
  return Pieces(x1, y1, x2, y2, [&](int x, int y) {
    return NearColour(plot.At(x, y), kPalette[14]) || NearColour(plot.At(x, y), kPalette[15]);
  });
}

// The curve at least as unbroken as in the frame itself (where it touches the frame's top and
// bottom, the frame is drawn over it; by nearest neighbour it would break into a hundred
// dashes), and the crosshair there.
void ExpectTheFramesCurve(const RgbImage& plot) {
  const fs::path dir = ScratchFolder("frame");
  const ProgramRun run = RunTraccia({"plot", "sin(w)", "--from", "-3", "--to", "3", "-o", (dir / "frame.png").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  RgbImage frame;
  ASSERT_TRUE(ReadRgbPng((dir / "frame.png").string(), &frame));
  int white = 0;
  EXPECT_LE(CurvePieces(plot, &white), CurvePieces(frame));
  EXPECT_GT(white, 15) << "the crosshair";
}

TEST(SixelTerminal, ThePlotIsAPictureInAVt340AndLeavesOnEsc) { ExpectThePlotAsAPicture("80x31", ByItself); }

// A click on the picture reaches the program as a mouse report of its cell, and moves the
// crosshair as many Right keys do: as many Left keys then give back the picture it started from.
TEST(SixelTerminal, AClickOnThePictureIsTheArrowKeysToTheSampleUnderIt) {
  ExpectThePlotAsAPicture("80x31", ByItself, {}, [](const AtThePlot& at) {
    const RgbImage start = at.screenshot();
    // The plot area, cyan, is the frame's columns 150 to 629.
    int x1 = start.width, x2 = -1, y1 = start.height, y2 = -1;
    for (int y = 0; y < start.height; ++y)
      for (int x = 0; x < start.width; ++x)
        if (NearColour(start.At(x, y), kPalette[3])) x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    ASSERT_LT(x1, x2) << "no plot area";
    at.click(x1 + (450 - 150) * (x2 - x1) / (629 - 150), (y1 + y2) / 2);  // at column 450, 25 samples right
    // The picture once it differs from before and two looks in a row agree: drawn whole.
    const auto changedFrom = [&](const RgbImage& before, RgbImage* now) {
      RgbImage last;
      return WaitUntil([&] {
        *now = at.screenshot();
        const bool settled = now->rgb != before.rgb && now->rgb == last.rgb;
        last = *now;
        return settled;
      });
    };
    RgbImage clicked;
    ASSERT_TRUE(changedFrom(start, &clicked)) << "the click moved nothing";
    // Left, one key at a time, each waited for, until the picture is the one it started from.
    RgbImage now = clicked;
    int lefts = 0;
    while (now.rgb != start.rgb && lefts < 40) {
      const RgbImage before = now;
      at.key("Left");
      ++lefts;
      ASSERT_TRUE(changedFrom(before, &now)) << "Left " << lefts;
    }
    // A cell is 8 pixels of the frame or more, 3 or more samples: column 450 is within one of 25.
    EXPECT_GE(lefts, 22);
    EXPECT_LE(lefts, 28);
    for (int i = 0; i < lefts; ++i) at.key("Right");
    EXPECT_TRUE(WaitUntil([&] { return at.screenshot().rgb == clicked.rgb; })) << lefts << " Right keys";
  });
}

// A picture area over 1000 pixels wide: xterm draws no sixel picture beyond its largest
// (maxGraphicSize, 1000 x 1000), so the picture is kept within what it answers.
TEST(SixelTerminal, AWideWindowKeepsThePictureWithinXtermsLargest) {
  ExpectThePlotAsAPicture("200x80", ByItself, [](const RgbImage& plot) {
    EXPECT_GT(CountPixels(plot, [](uint32_t rgb) { return NearColour(rgb, kPalette[3]); }), 200000);
    ExpectTheFramesCurve(plot);
  });
}

// 80 x 25 cells of 6 x 13: the frame at about two thirds of its size keeps its lines, and the
// readout's values stand as text under it, on the terminal's own red.
TEST(SixelTerminal, AtTwoThirdsTheCurveStaysUnbrokenAndTheValuesAreText) {
  ExpectThePlotAsAPicture("80x25", ByItself, [](const RgbImage& plot) {
    ExpectTheFramesCurve(plot);
    const int terminalRed = CountPixels(plot, [](uint32_t rgb) { return rgb == 0xCD0000; });  // xterm's colour 1
    EXPECT_GT(terminalRed, 1000);
  });
}

// Inside tmux, which shows no sixel itself here: the terminal around it is asked through the
// passthrough, and the picture goes the same way.
TEST(SixelTerminal, ThroughTmuxThePlotIsAPictureToo) {
  const std::string socket = "traccia-xterm-" + std::to_string(getpid());
  ExpectThePlotAsAPicture("80x31", [&](const std::string& program) {
    return "tmux -L " + socket + " -f /dev/null new-session " + ShellQuoted(program);
  });
  CommandOutput("tmux -L " + socket + " kill-server 2>/dev/null");
}

}  // namespace
}  // namespace traccia::support
