// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/sixel_patches.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/rgb_png.h"
#include "support/stream_testing.h"

namespace traccia {
namespace {

// The sixel pictures of a stream, each decoded by libsixel's sixel2png and drawn at the cell
// the cursor was moved to before it, over what the terminal showed: sixel pixels stay.
void Compose(const std::string& stream, int cellWidth, int cellHeight, support::RgbImage* shown) {
  const std::string folder = support::ScratchFolder().string();
  // Each picture is a cursor move, ESC [ row ; column H, followed at once by its DCS ... ST.
  for (std::size_t at = stream.find("H\x1bP"); at != std::string::npos; at = stream.find("H\x1bP", at + 1)) {
    const std::size_t move = stream.rfind("\x1b[", at);
    const std::size_t semicolon = stream.find(';', move);
    const std::size_t end = stream.find("\x1b\\", at);
    ASSERT_TRUE(move != std::string::npos && semicolon < at && end != std::string::npos);
    const int row = std::stoi(stream.substr(move + 2, semicolon - move - 2));
    const int column = std::stoi(stream.substr(semicolon + 1, at - semicolon - 1));
    support::WriteWholeFile(folder + "/part.six", stream.substr(at + 1, end + 2 - at - 1));
    const std::string command = "sixel2png -i '" + folder + "/part.six' -o '" + folder + "/part.png'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    support::RgbImage part;
    ASSERT_TRUE(support::ReadRgbPng(folder + "/part.png", &part));
    const int x0 = (column - 1) * cellWidth, y0 = (row - 1) * cellHeight;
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
  SixelPatches patches;
  support::RgbImage shown;
  std::string stream, error;
  const auto steps = support::CrosshairStepFrames();
  for (const auto& [sample, frame] : steps) {
    SCOPED_TRACE(sample);
    ASSERT_TRUE(patches.Write(frame, 8, 16, &stream, &error)) << error;
    if (sample != 100) {
      EXPECT_EQ(stream.find("\x1b[1;1H\x1bP"), std::string::npos) << "a whole frame again";
    }
    ASSERT_NO_FATAL_FAILURE(Compose(stream, 8, 16, &shown));
    // sixel's colours are in percent steps: near the palette's.
    EXPECT_EQ(support::Mismatches(shown, frame, support::NearColour), 0);
  }
  patches.Forget();
  ASSERT_TRUE(patches.Write(steps.back().second, 8, 16, &stream, &error));
  EXPECT_NE(stream.find("\x1b[1;1H\x1bP"), std::string::npos) << "after Forget, whole";
}

}  // namespace
}  // namespace traccia
