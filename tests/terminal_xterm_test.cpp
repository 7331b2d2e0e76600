// SPDX-License-Identifier: GPL-2.0-or-later
// A real sixel terminal: xterm as a VT340 under Xvfb, with TERM=xterm, so that only the
// terminal's own answer to the device attributes can tell the program it shows sixel. Typed
// with xdotool, looked at with ImageMagick's import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "devices/display.h"
#include "support/program_run.h"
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

// A session of sin(w) in an xterm as a VT340 of 80 x 31 cells, the program started by
// wrap(program) in a shell: the title screen, the plot as a picture, Esc back to the text.
void ExpectThePlotAsAPicture(const std::function<std::string(const std::string&)>& wrap) {
  const fs::path dir = ScratchFolder();
  XDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const std::string program = ShellQuoted(TRACCIA_BINARY) + " --display=terminal; echo $? > " +
                              ShellQuoted((dir / "status").string());
  BackgroundProcess xterm({"xterm", "-ti", "vt340", "-tn", "xterm", "-geometry", "80x31", "-e", "sh", "-c", wrap(program)},
                          {"DISPLAY=" + display.Name(), "LANG=C.UTF-8",
                           "LSAN_OPTIONS=suppressions=" + std::string(TRACCIA_SOURCE_DIR) + "/tests/support/lsan_libraries.supp"});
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

TEST(SixelTerminal, ThePlotIsAPictureInAVt340AndLeavesOnEsc) {
  ExpectThePlotAsAPicture([](const std::string& program) { return program; });
}

// Inside tmux, which shows no sixel itself here: the terminal around it is asked through the
// passthrough, and the picture goes the same way.
TEST(SixelTerminal, ThroughTmuxThePlotIsAPictureToo) {
  const std::string socket = "traccia-xterm-" + std::to_string(getpid());
  ExpectThePlotAsAPicture([&](const std::string& program) {
    return "tmux -L " + socket + " -f /dev/null new-session " + ShellQuoted(program);
  });
  CommandOutput("tmux -L " + socket + " kill-server 2>/dev/null");
}

}  // namespace
}  // namespace traccia::support
