// SPDX-License-Identifier: GPL-2.0-or-later
// The sixel stream of a plot, decoded back by libsixel's own sixel2png, is the frame scaled to
// the picture's area: each pixel the PC colour of the frame's pixel it was scaled from, as
// closely as the registers' percent steps allow.
#include "presenters/terminal/sixel_picture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/picture_shrink.h"
#include "support/program_run.h"
#include "support/rgb_png.h"
#include "support/stream_testing.h"

namespace traccia {
namespace {

namespace fs = std::filesystem;

TEST(SixelPicture, ScaleNearestKeepsTheColours) {
  const IndexedImage image{2, 2, {1, 2, 3, 4}};
  EXPECT_EQ(ScaleNearest(image, 4, 2).pixels, (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(ScaleNearest(image, 1, 1).pixels, (std::vector<uint8_t>{1}));
  EXPECT_EQ(ScaleNearest(image, 3, 3).pixels, (std::vector<uint8_t>{1, 1, 2, 1, 1, 2, 3, 3, 4}));
}

void ExpectTheStreamDecodesTo(const IndexedImage& frame, const PictureArea& area, const IndexedImage& scaled);

// Smaller than the frame, the picture is the frame shrunk keeping its lines; larger, the
// frame's pixels repeated.
TEST(SixelPicture, TheStreamDecodesToTheScaledFrame) {
  const IndexedImage frame = support::PlotFrame();
  for (const PictureArea& area : {PictureArea{64, 24, 512, 384}, PictureArea{100, 38, 800, 600}}) {
    SCOPED_TRACE(area.pixelWidth);
    ExpectTheStreamDecodesTo(frame, area,
                             area.pixelWidth < frame.width ? ShrinkKeepingLines(frame, area.pixelWidth, area.pixelHeight)
                                                           : ScaleNearest(frame, area.pixelWidth, area.pixelHeight));
  }
}

void ExpectTheStreamDecodesTo(const IndexedImage& frame, const PictureArea& area, const IndexedImage& scaled) {
  const fs::path dir = support::ScratchFolder();
  std::string stream, error;
  ASSERT_TRUE(PictureFrame(frame, {PictureProtocol::kSixel, false}, area, &stream, &error)) << error;
  const std::size_t start = stream.find("\x1bP");
  const std::size_t end = stream.find("\x1b\\", start);
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // Exactly the 16 PC colours are defined, as RGB percentages.
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = kPalette[std::size_t(i)];
    auto percent = [&](int shift) { return std::to_string(((rgb >> shift & 0xFF) * 100 + 127) / 255); };
    const std::string definition = "#" + std::to_string(i) + ";2;" + percent(16) + ";" + percent(8) + ";" + percent(0);
    EXPECT_NE(stream.find(definition), std::string::npos) << definition;
  }
  EXPECT_EQ(stream.find("#16;"), std::string::npos);

  support::WriteWholeFile(dir / "plot.six", stream.substr(start, end + 2 - start));
  const std::string command = "sixel2png -i '" + (dir / "plot.six").string() + "' -o '" + (dir / "plot.png").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  support::RgbImage decoded;
  ASSERT_TRUE(support::ReadRgbPng((dir / "plot.png").string(), &decoded));
  ASSERT_EQ(decoded.width, area.pixelWidth);
  ASSERT_GE(decoded.height, area.pixelHeight);  // sixel bands are six pixels high
  int mismatches = 0;
  for (int y = 0; y < area.pixelHeight; ++y) {
    for (int x = 0; x < area.pixelWidth; ++x) {
      const uint32_t expected = kPalette[scaled.pixels[std::size_t(y * area.pixelWidth + x)]];
      if (!support::NearColour(decoded.At(x, y), expected)) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace traccia
