// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/headless/headless_presenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine/text_console.h"
#include "presenters/headless/replay_folder.h"

namespace traccia {
namespace {

namespace fs = std::filesystem;

// Runs a HeadlessPresenter on a script given as text, drives it through a TextConsole as a program
// would, and looks at the files it leaves in a folder. Start must come first in a test, since
// presenter and console are empty until then. The console and the test share one display, so what
// WriteText puts there is what the next snapshot shows.
class HeadlessTest : public testing::Test {
 protected:
  void Start(std::string_view script) {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir = fs::path(testing::TempDir()) / ("traccia_headless_" + std::to_string(::getpid()) + "_" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto input = std::make_unique<InputStream>();
    input->OpenText(std::string(script));
    auto folder = std::make_unique<ReplayFolder>();
    std::string error;
    ASSERT_TRUE(folder->Open(dir.string(), &error)) << error;
    presenter.emplace(std::make_unique<KeyScriptReader>(std::move(input)), std::move(folder));
    console.emplace(display, *presenter);
  }
  std::string Read(const std::string& name) const {
    // A file that is not there reads as "", the same as an empty one; Has tells the two apart.
    std::ifstream in(dir / name);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // First row of a text snapshot, trailing blanks cut.
  std::string TopRow(const std::string& snapshot) const {
    std::string text = Read(snapshot + ".txt");
    std::string row = text.substr(0, text.find('\n'));
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  void TearDown() override {
    // After a failure the folder stays, so that its snapshots can be looked at.
    if (!HasFailure()) fs::remove_all(dir);
  }
  bool Has(const std::string& name) const { return fs::exists(dir / name); }

  fs::path dir;
  Display display;
  std::optional<HeadlessPresenter> presenter;
  std::optional<TextConsole> console;
};

TEST_F(HeadlessTest, SnapshotsAreTakenWhenTheProgramNextWaits) {
  Start("<snap start>a<snap one>b<snap two><snap three>");
  EXPECT_EQ(console->WaitKey(), 'a');
  EXPECT_EQ(TopRow("start"), "");
  // A snapshot after a key waits until the program asks for the next one, so that it shows what
  // the program did with that key: "one" has the X written after 'a' was taken.
  EXPECT_FALSE(Has("one.txt"));
  console->WriteText("X");
  EXPECT_EQ(console->WaitKey(), 'b');
  EXPECT_EQ(TopRow("one"), "X");
  console->WriteText("Y");
  EXPECT_FALSE(Has("two.txt"));
  EXPECT_EQ(console->WaitKey(), 27);  // the script has run out
  EXPECT_TRUE(presenter->InputEnded());
  EXPECT_EQ(TopRow("two"), "XY");
  EXPECT_EQ(TopRow("three"), "XY");
  EXPECT_EQ(TopRow("end"), "XY");
  console->WriteText("Z");
  std::string error;
  EXPECT_TRUE(presenter->Finish(display, &error)) << error;  // the end was written already
  EXPECT_EQ(TopRow("end"), "XY");
}

TEST_F(HeadlessTest, ANormalEndWritesThePendingSnapshotsAndEnd) {
  Start("a<snap after-a>b<snap after-b>");
  EXPECT_EQ(console->WaitKey(), 'a');
  console->WriteText("1");
  std::string error;
  EXPECT_TRUE(presenter->Finish(display, &error)) << error;  // b was never taken
  EXPECT_FALSE(presenter->InputEnded());
  EXPECT_EQ(TopRow("after-a"), "1");
  // This snapshot stands behind the key b, which was not taken, so it is not due even at the end.
  EXPECT_FALSE(Has("after-b.txt"));
  EXPECT_EQ(TopRow("end"), "1");
}

TEST_F(HeadlessTest, VirtualClockEventsAndLongPauses) {
  Start("");
  console->StartTone(220);
  console->Pause(400);
  console->StopTone();
  console->WriteText("err");
  console->Pause(5000);
  console->StartTone(10);  // too low to sound
  console->Pause(999);
  console->Pause(1000);
  EXPECT_FALSE(Has("events.log"));  // it appears whole, when the run ends
  std::string error;
  EXPECT_TRUE(presenter->Finish(display, &error)) << error;
  // Only pauses move the clock: 0 + 400 = 400, + 5000 = 5400, + 999 = 6399. The tone of 10 Hz
  // leaves no line. The pauses of 5000 and 1000 ms are numbered 1 and 2, while 999 falls just
  // short of a snapshot.
  EXPECT_EQ(Read("events.log"), "0 tone 220\n0 pause 400\n400 tone off\n400 pause 5000\n5400 pause 999\n6399 pause 1000\n");
  EXPECT_EQ(TopRow("pause-1"), "err");
  EXPECT_TRUE(Has("pause-1.png"));
  EXPECT_TRUE(Has("pause-2.txt"));
  EXPECT_FALSE(Has("pause-3.txt"));
}

TEST_F(HeadlessTest, GraphicsModeSnapshotIsThePictureAlone) {
  Start("<snap plot>");
  display.graphicsMode = true;
  EXPECT_EQ(console->WaitKey(), 27);
  EXPECT_TRUE(Has("plot.png"));
  EXPECT_FALSE(Has("plot.txt"));
  EXPECT_FALSE(Has("plot.attr"));
}

}  // namespace
}  // namespace traccia
