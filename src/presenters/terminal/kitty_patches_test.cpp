// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/kitty_patches.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/rgb_png.h"
#include "support/stream_testing.h"

namespace traccia {
namespace {

TEST(KittyPatches, TheRunsOfCellsThatDiffer) {
  const IndexedImage before{6, 4, std::vector<uint8_t>(24, 3)};
  const struct {
    std::vector<std::pair<int, int>> changed;  // pixels
    std::vector<std::pair<int, int>> runs;     // {column, columns} in row 0, then {column + 10 * row, columns}
  } cases[] = {
      {{}, {}},
      {{{5, 0}}, {{2, 1}}},
      {{{0, 1}, {3, 0}}, {{0, 2}}},                // neighbours join
      {{{0, 0}, {5, 1}}, {{0, 1}, {2, 1}}},       // a cell between keeps them apart
      {{{2, 3}, {3, 2}}, {{11, 1}}},              // the second cell row
  };
  for (const auto& c : cases) {
    IndexedImage after = before;
    for (const auto& [x, y] : c.changed) after.pixels[std::size_t(y * 6 + x)] = 14;
    std::vector<std::pair<int, int>> runs;
    for (const CellRun& run : ChangedCells(before, after, 2, 2)) runs.push_back({run.column + 10 * run.row, run.columns});
    EXPECT_EQ(runs, c.runs);
  }
}

// The pictures of a stream, each at the cell the cursor was moved to before it, drawn over
// what is there: what kitty would show. (A step's stream first deletes the last step's
// pictures: the caller starts it over the whole picture again.)
void Compose(const std::string& stream, int cellWidth, int cellHeight, support::RgbImage* shown) {
  const std::regex move("\x1b\\[([0-9]+);([0-9]+)H");
  const auto end = std::sregex_iterator();
  std::vector<std::smatch> moves;
  for (auto it = std::sregex_iterator(stream.begin(), stream.end(), move); it != end; ++it) moves.push_back(*it);
  const std::string folder = support::ScratchFolder().string();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::size_t from = std::size_t(moves[i].position(0));
    const std::size_t to = i + 1 < moves.size() ? std::size_t(moves[i + 1].position(0)) : stream.size();
    std::string payload;
    for (const support::KittyChunk& chunk : support::KittyChunks(stream.substr(from, to - from)))
      if (chunk.keys.find("a=d") == std::string::npos) payload += chunk.payload;
    support::WriteWholeFile(folder + "/part.png", support::DecodeBase64(payload));
    support::RgbImage part;
    ASSERT_TRUE(support::ReadRgbPng(folder + "/part.png", &part));
    const int x0 = (std::stoi(moves[i][2]) - 1) * cellWidth, y0 = (std::stoi(moves[i][1]) - 1) * cellHeight;
    if (shown->width == 0) *shown = part;
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x)
        for (int k = 0; k < 3; ++k)
          shown->rgb[(std::size_t(y0 + y) * std::size_t(shown->width) + std::size_t(x0 + x)) * 3 + std::size_t(k)] =
              part.rgb[(std::size_t(y) * std::size_t(part.width) + std::size_t(x)) * 3 + std::size_t(k)];
  }
}

// kitty gets the palette's colours exactly.
bool Exactly(uint32_t a, uint32_t b) { return a == b; }

// The plot opens whole; each crosshair step then sends the cells that differ from it, placed
// over it, and the last step's are taken away: composed, they are the frame of every step.
TEST(KittyPatches, TheStepsComposedOverTheWholeFrameAreTheFrame) {
  const PictureArea area{80, 30, 640, 480};
  KittyPatches patches;
  support::RgbImage whole;
  std::string stream, error;
  const auto steps = support::CrosshairStepFrames();
  for (const auto& [sample, frame] : steps) {
    SCOPED_TRACE(sample);
    ASSERT_TRUE(patches.Write(frame, area, 8, 16, &stream, &error)) << error;
    support::RgbImage shown = whole;
    ASSERT_NO_FATAL_FAILURE(Compose(stream, 8, 16, &shown));
    if (sample == 100) whole = shown;
    if (sample != 100) {
      EXPECT_EQ(stream.find("c=80,r=30"), std::string::npos) << "a whole frame again";
    }
    if (sample == 102) {
      EXPECT_NE(stream.find("a=d,d=I,i=1705"), std::string::npos) << "the last step's kept";
    }
    EXPECT_EQ(support::Mismatches(shown, frame, Exactly), 0);
  }
  EXPECT_NE(patches.Forget().find("a=d,d=I,i=1705"), std::string::npos);
  ASSERT_TRUE(patches.Write(steps.back().second, area, 8, 16, &stream, &error));
  EXPECT_NE(stream.find("c=80,r=30"), std::string::npos) << "after Forget, whole";
  EXPECT_TRUE(KittyPatches::Fits(area, 8, 16));
  EXPECT_FALSE(KittyPatches::Fits({61, 24, 544, 408}, 9, 17));  // 544 is not 61 cells of 9
}

}  // namespace
}  // namespace traccia
