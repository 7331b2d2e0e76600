// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/headless/snapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "presenters/headless/replay_folder.h"
#include "support/png_reading.h"

namespace traccia {
namespace {

// Counts lines from 0 and reads from the start on every call; the returned line has lost its '\n'.
std::string Line(const std::string& text, int index) {
  std::istringstream lines(text);
  std::string line;
  for (int i = 0; i <= index; ++i) std::getline(lines, line);
  return line;
}

TEST(Snapshot, TextAndAttributesLineByLine) {
  Display display;
  display.Cell(0, 0) = {0x9F, 0x1F};
  display.Cell(79, 0) = {'w', 0x4E};
  display.Cell(0, 24) = {0xB0, 0x00};
  const std::string text = TextSnapshot(display);
  EXPECT_EQ(Line(text, 0), "ƒ" + std::string(78, ' ') + "w");
  EXPECT_EQ(Line(text, 24), "░" + std::string(79, ' '));
  // A row of one-byte characters is 80 + 1 bytes, so 25 rows make 2025; the two wider characters
  // add 3, for 2028.
  EXPECT_EQ(text.size(), 25u * 81 + 1 + 2);  // ƒ takes 2 bytes in UTF-8, ░ 3
  EXPECT_EQ(text.back(), '\n');

  const std::string attributes = AttributeSnapshot(display);
  // Two digits for each of 80 cells and the '\n' make 161 a line. A shorter string ends the test
  // here, since substr throws when it starts past the end.
  ASSERT_EQ(attributes.size(), 25u * 161);
  EXPECT_EQ(attributes.substr(0, 4), "1F07");
  // Column 79 starts at 2 * 79 = 158, so offset 156 takes in the untouched column 78 (07), the
  // cell set above (4E) and the line's end.
  EXPECT_EQ(attributes.substr(156, 5), "074E\n");
  std::string lastRow = "00";
  for (int column = 1; column < 80; ++column) lastRow += "07";
  EXPECT_EQ(Line(attributes, 24), lastRow);
}

TEST(Snapshot, FilesOfTheTextAndTheGraphicsMode) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("traccia_snapshot_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ReplayFolder folder;
  std::string error;
  ASSERT_TRUE(folder.Open(dir.string(), &error)) << error;
  Display display;
  display.Cell(3, 2) = {'A', 0x1E};
  ASSERT_TRUE(WriteSnapshot(folder, "text", display, &error)) << error;
  std::ifstream txt(dir / "text.txt");
  std::stringstream content;
  content << txt.rdbuf();
  EXPECT_EQ(content.str(), TextSnapshot(display));
  EXPECT_TRUE(std::filesystem::exists(dir / "text.attr"));
  std::optional<IndexedImage> textImage = ReadIndexedPng((dir / "text.png").string());
  ASSERT_TRUE(textImage);
  EXPECT_EQ(textImage->width, 640);
  EXPECT_EQ(textImage->height, 400);
  EXPECT_EQ(textImage->pixels, RenderTextScreen(display).pixels);

  display.graphicsMode = true;
  display.pixels[10 * kGraphicsWidth + 20] = 12;
  ASSERT_TRUE(WriteSnapshot(folder, "graphics", display, &error)) << error;
  // The name differs from the text snapshot's, so a file found here could not be left over from
  // it.
  EXPECT_FALSE(std::filesystem::exists(dir / "graphics.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "graphics.attr"));
  std::optional<IndexedImage> frame = ReadIndexedPng((dir / "graphics.png").string());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 640);
  EXPECT_EQ(frame->height, 480);
  EXPECT_EQ(frame->pixels, display.pixels);

  // The folder object stays open while its directory goes, which makes the next write fail. A
  // failed ASSERT above returns before this and leaves the files on disk.
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(WriteSnapshot(folder, "x", display, &error));
  // In graphics mode the picture is the file tried, so the error names x.png.
  EXPECT_EQ(error, "cannot write '" + (dir / "x.png").string() + "': No such file or directory");
  if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace traccia
