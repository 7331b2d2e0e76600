// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/sixel_patches.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "plotter/plot.h"
#include "presenters/terminal/stream_testing.h"
#include "support/program_run.h"
#include "support/rgb_png.h"

namespace traccia {
namespace {

// The sixel pictures of a stream, each decoded by libsixel's sixel2png and drawn at the cell
// the cursor was moved to before it, over what the terminal showed: sixel pixels stay.
void Compose(const std::string& stream, int cellWidth, int cellHeight, support::RgbImage* shown) {
  const std::regex picture("\x1b\\[([0-9]+);([0-9]+)H(\x1bP[^\x1b]*\x1b\\\\)");
  const std::string folder = support::ScratchFolder().string();
  for (auto it = std::sregex_iterator(stream.begin(), stream.end(), picture); it != std::sregex_iterator(); ++it) {
    support::WriteWholeFile(folder + "/part.six", (*it)[3]);
    const std::string command = "sixel2png -i '" + folder + "/part.six' -o '" + folder + "/part.png'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    support::RgbImage part;
    ASSERT_TRUE(support::ReadRgbPng(folder + "/part.png", &part));
    const int x0 = (std::stoi((*it)[2]) - 1) * cellWidth, y0 = (std::stoi((*it)[1]) - 1) * cellHeight;
    if (shown->width == 0) *shown = part;
    for (int y = 0; y < part.height && y0 + y < shown->height; ++y)
      for (int x = 0; x < part.width; ++x)
        for (int k = 0; k < 3; ++k)
          shown->rgb[(std::size_t(y0 + y) * std::size_t(shown->width) + std::size_t(x0 + x)) * 3 + std::size_t(k)] =
              part.rgb[(std::size_t(y) * std::size_t(part.width) + std::size_t(x)) * 3 + std::size_t(k)];
  }
}

// The plot opens whole; each crosshair step then draws bands of the cells that changed since
// the last, three cell rows of 16 (48 pixels, eight sixel rows) high: composed over what was
// shown, they are the frame of every step.
TEST(SixelPatches, TheStepsComposedOverWhatWasShownAreTheFrame) {
  EXPECT_EQ(SixelPatches::BandRows(16), 3);
  EXPECT_EQ(SixelPatches::BandRows(13), 6);
  EXPECT_EQ(SixelPatches::BandRows(18), 1);
  EXPECT_TRUE(SixelPatches::Fits({80, 30, 640, 480}, 8, 16));
  EXPECT_FALSE(SixelPatches::Fits({80, 25, 640, 400}, 8, 16));  // 400 is not whole bands of 48
  support::ScriptedPresenter presenter;
  Devices devices(presenter);
  const PlotCurves curves = support::OneCurve("-1", "1", [](Real x) { return x * x; });
  SixelPatches patches;
  support::RgbImage shown;
  std::string stream, error;
  for (int sample : {100, 101, 102, 60}) {
    SCOPED_TRACE(sample);
    DrawPlotOnSample(devices.graphics, curves, sample);
    const IndexedImage frame = GraphicsImage(devices.display);
    ASSERT_TRUE(patches.Write(frame, 8, 16, &stream, &error)) << error;
    if (sample != 100) {
      EXPECT_EQ(stream.find("\x1b[1;1H\x1bP"), std::string::npos) << "a whole frame again";
    }
    ASSERT_NO_FATAL_FAILURE(Compose(stream, 8, 16, &shown));
    int mismatches = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        mismatches += support::NearColour(shown.At(x, y), kPalette[frame.pixels[std::size_t(y * frame.width + x)]]) ? 0 : 1;
    EXPECT_EQ(mismatches, 0);
  }
  patches.Forget();
  ASSERT_TRUE(patches.Write(GraphicsImage(devices.display), 8, 16, &stream, &error));
  EXPECT_NE(stream.find("\x1b[1;1H\x1bP"), std::string::npos) << "after Forget, whole";
}

}  // namespace
}  // namespace traccia
