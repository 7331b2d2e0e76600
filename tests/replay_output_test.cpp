// SPDX-License-Identifier: GPL-2.0-or-later
// What `traccia replay` leaves in its folder, run as the real program: one run's files, each
// whole, whatever stops the run (a full disk, a bad script, a signal), and a script of any
// length read in constant memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/png_reading.h"
#include "support/shell_testing.h"

namespace traccia {
namespace {

using namespace shell;

class ReplayOutput : public ::testing::Test {
 protected:
  void SetUp() override { dir = TestFolder(); }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  ShellRun Replay(const std::string& keys, const std::string& before = "") {
    WriteWholeFile(dir / "keys", keys);
    return RunShell(dir, before + Traccia() + " replay keys --out out");
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "out")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Every file in the folder is whole and listed, and no temporary is left.
  void ExpectWholeFiles() const {
    const std::string list = ReadWholeFile(dir / "out" / "files.list");
    for (const std::string& name : Files()) {
      SCOPED_TRACE(name);
      const fs::path path = dir / "out" / name;
      const std::string content = ReadWholeFile(path);
      if (name != "files.list" && name != "files.lock") {
        EXPECT_NE(list.find(name + "\n"), std::string::npos) << "not listed";
      }
      if (path.extension() == ".png") {
        EXPECT_TRUE(ReadIndexedPng(path).has_value());
      } else if (path.extension() == ".attr") {
        EXPECT_EQ(content.size(), 25u * 161u);
      } else if (path.extension() == ".txt") {
        EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 25);
      } else {
        EXPECT_TRUE(name == "events.log" || name == "files.list" || name == "files.lock");
        EXPECT_TRUE(content.empty() || content.back() == '\n');
      }
    }
  }
  // Starts the replay of an endless script that takes a snapshot at every key, through a
  // shell; once it has written snapshots, gives the shell's id, and the replay's in *replay.
  pid_t StartEndlessReplay(pid_t* replay) const {
    // At the plot, where each step is an event: a pause, or the tone at the left end.
    const std::string command = "{ printf '1\\nsin(w)\\n-3\\n3\\n'; yes '<snap a><Left>'; } | sh -c 'echo $$ > pid; exec " +
                                Traccia() + " replay /dev/stdin --out out'";
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(dir.c_str()) == 0) execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Waits until the replay has written snapshots, so that the signal comes in the middle of it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!fs::exists(dir / "out" / "a.png") || ReadWholeFile(dir / "pid").empty()) &&
           std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string pid = "0";  // appended: GCC 12 warns wrongly (-Wrestrict) on "literal" + std::string&&
    pid.append(ReadWholeFile(dir / "pid"));
    *replay = static_cast<pid_t>(std::stol(pid));
    return child;
  }
  fs::path dir;
};

const std::vector<std::string> kEnd = {"end.attr", "end.png", "end.txt"};

std::vector<std::string> Plus(std::vector<std::string> names, const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ReplayOutput, TheFolderHoldsOnlyTheLastRunsFiles) {
  // A sampling error pauses five seconds: pause-1 is taken.
  EXPECT_EQ(Replay("1\nsqrt(w)\n-1\n1\n").status, 3);
  EXPECT_EQ(Files(), Plus(kEnd, {"events.log", "files.list", "files.lock", "pause-1.attr", "pause-1.png", "pause-1.txt"}));
  EXPECT_EQ(Replay("<snap s>").status, 3);
  EXPECT_EQ(Files(), Plus(kEnd, {"events.log", "files.list", "files.lock", "s.attr", "s.png", "s.txt"}));
  EXPECT_EQ(ReadWholeFile(dir / "out" / "events.log"), "");
  ExpectWholeFiles();

  // A file no replay wrote is never removed: such a folder is refused.
  WriteWholeFile(dir / "out" / "notes.txt", "mine");
  const ShellRun refused = Replay("<snap t>");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "traccia: the folder 'out' holds 'notes.txt', which no replay wrote; give the replay a "
                         "folder of its own (empty or missing)\n");
  EXPECT_EQ(Files(), Plus(kEnd, {"events.log", "files.list", "files.lock", "notes.txt", "s.attr", "s.png", "s.txt"}));
  EXPECT_EQ(ReadWholeFile(dir / "out" / "notes.txt"), "mine");
}

// Under `ulimit -f 3` (1536 bytes) no snapshot fits: the run says so and leaves no part of one.
TEST_F(ReplayOutput, ARunThatFailsPartWayLeavesOnlyWholeFiles) {
  const ShellRun failed = Replay("<snap a>1\n<snap b>", "ulimit -f 3; ");
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.err, "traccia: cannot write 'out/a.png': File too large\n");
  ExpectWholeFiles();
  const ShellRun good = Replay("<snap c>");
  EXPECT_EQ(good.status, 3) << good.err;
  EXPECT_EQ(Files(), Plus(kEnd, {"c.attr", "c.png", "c.txt", "events.log", "files.list", "files.lock"}));
  ExpectWholeFiles();
}

TEST_F(ReplayOutput, SnapshotNamesAreCheckedWhenTheScriptIsRead) {
  const std::string longest(250, 'n');
  const struct {
    std::string keys;
    std::string error;  // "" when the script is accepted
  } cases[] = {
      {"1\n<snap end>", "keys:2:1: <snap end> is the snapshot taken at the end; choose another name"},
      {"<snap pause-1>", "keys:1:1: <snap pause-1> is a name of the snapshots taken at pauses; choose another name"},
      {"ab<snap pause-12>", "keys:1:3: <snap pause-12> is a name of the snapshots taken at pauses; choose another name"},
      {"<snap " + longest + "n>",
       "keys:1:1: the snapshot name in <snap nnnnnnnnnnnnnnnnnnnn...> is longer than 250 characters"},
      {"<snap a/b>", "keys:1:1: bad snapshot name in <snap a/b>: use letters, digits, '-' and '_'"},
      {"<snap>", "keys:1:1: bad snapshot name in <snap>: use letters, digits, '-' and '_'"},
      {"<snap end2><snap pause-><snap pause-x><snap " + longest + ">", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.substr(0, 40));
    fs::remove_all(dir / "out");
    const ShellRun run = Replay(c.keys);
    if (c.error.empty()) {
      EXPECT_EQ(run.status, 3) << run.err;
      EXPECT_TRUE(fs::exists(dir / "out" / (longest + ".attr")));
      EXPECT_TRUE(fs::exists(dir / "out" / "pause-x.png"));
    } else {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "traccia: " + c.error + "\n");
      EXPECT_FALSE(fs::exists(dir / "out"));
    }
  }
}

TEST_F(ReplayOutput, AnEmptyFolderNameIsRefused) {
  const ShellRun run = RunShell(dir, Traccia() + " replay /dev/null --out ''");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "traccia: --out needs a folder name\n");
}

TEST_F(ReplayOutput, AScriptThatIsNotTextIsRefusedAtOnce) {
  const ShellRun device = RunShell(dir, Traccia() + " replay /dev/zero --out out");
  EXPECT_EQ(device.status, 2);
  EXPECT_EQ(device.err, "traccia: /dev/zero:1:1: not text: a NUL byte\n");
  const ShellRun file = Replay(std::string("1\nab\0c", 6));
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, "traccia: keys:2:3: not text: a NUL byte\n");
  EXPECT_FALSE(fs::exists(dir / "out"));
}

// A pipe is read as the program goes: an error there ends the run where it is found, with the
// snapshots taken up to then and the end as it was.
TEST_F(ReplayOutput, AnErrorFurtherOnInAPipeEndsTheRunThere) {
  const ShellRun run =
      RunShell(dir, "printf '<snap first>1\\nsin(w)<snap typed>\\n<Foo>' | " + Traccia() + " replay /dev/stdin --out out");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "traccia: /dev/stdin:3:1: unknown key <Foo>\n");
  EXPECT_EQ(Files(), Plus(kEnd, {"events.log", "files.list", "files.lock", "first.attr", "first.png", "first.txt", "typed.attr",
                                 "typed.png", "typed.txt"}));
  // The end is where the program waited for the key that could not be read: the left end.
  EXPECT_NE(ReadWholeFile(dir / "out" / "end.txt").find(" sinistra = "), std::string::npos);
  ExpectWholeFiles();
}

// The peak memory of a run on an endless script (yes '<Left>') cut at n bytes.
long PeakKilobytes(const fs::path& dir, long bytes) {
  const std::string command = "yes '<Left>' | head -c " + std::to_string(bytes) + " | " + Traccia() +
                              " replay /dev/stdin --out out" + std::to_string(bytes) + " 2>/dev/null";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) == 0) execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  return usage.ru_maxrss;
}

// A script held in memory took about 69 bytes a key: 100,000 keys would add some 7 MB.
TEST_F(ReplayOutput, AnEndlessScriptIsReadInConstantMemory) {
  const long few = PeakKilobytes(dir, 7 * 1000);
  const long many = PeakKilobytes(dir, 7 * 100000);
  EXPECT_LT(many - few, 2048) << few << " KB for 1,000 keys, " << many << " KB for 100,000";
}

// Started on an endless script that takes a snapshot at every key, the run is stopped by the
// signal: no temporary is left, the status tells which signal, and events.log keeps the events
// up to then, in whole lines, with the snapshots' mode.
TEST_F(ReplayOutput, SignalsRemoveTheTemporaryFiles) {
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    fs::remove_all(dir / "out");
    pid_t replay = 0;
    const pid_t child = StartEndlessReplay(&replay);
    ASSERT_GT(replay, 0);
    ASSERT_EQ(kill(replay, c.signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    for (const std::string& name : Files()) EXPECT_EQ(name.rfind(".traccia-", 0), std::string::npos) << name;
    const std::string events = ReadWholeFile(dir / "out" / "events.log");
    EXPECT_FALSE(events.empty());
    EXPECT_EQ(events.back(), '\n');
    EXPECT_EQ(fs::status(dir / "out" / "events.log").permissions(), fs::status(dir / "out" / "files.list").permissions());
    ExpectWholeFiles();
    fs::remove(dir / "pid");
  }
}

// Two replays into one folder, started together: the second to come is refused at once with one
// line while the first runs, and the folder always holds one whole run's files, listed.
TEST_F(ReplayOutput, TwoReplaysIntoOneFolderNeverMixTheirFiles) {
  WriteWholeFile(dir / "keys", "<snap a>1\n<snap b>2\n<snap c>");
  const std::string replay = Traccia() + " replay keys --out out";
  const std::string refused =
      "traccia: the folder 'out' is in use by another replay; give each replay a folder of its own\n";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const ShellRun run = RunShell(dir, "{ " + replay + " 2>err1; echo $? >status1; } & { " + replay +
                                           " 2>err2; echo $? >status2; }; wait");
    ASSERT_EQ(run.status, 0);
    for (const char* which : {"1", "2"}) {
      const std::string status = ReadWholeFile(dir / (std::string("status") + which));
      const std::string err = ReadWholeFile(dir / (std::string("err") + which));
      EXPECT_TRUE((status == "3\n" && err == "traccia: input ended\n") || (status == "2\n" && err == refused))
          << status << err;
    }
    EXPECT_EQ(Files(), Plus(kEnd, {"a.attr", "a.png", "a.txt", "b.attr", "b.png", "b.txt", "c.attr", "c.png", "c.txt",
                                   "events.log", "files.list", "files.lock"}));
    ExpectWholeFiles();
  }
}

// A replay killed with SIGKILL (an OOM kill, a CI timeout) cannot remove its temporary file
// (events.log's, open for the whole run): the next run into the folder removes it.
TEST_F(ReplayOutput, AReplayKilledOutrightLeavesNothingInTheNextOnesWay) {
  pid_t replay = 0;
  const pid_t child = StartEndlessReplay(&replay);
  ASSERT_GT(replay, 0);
  ASSERT_EQ(kill(replay, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const auto temporaries = [&] {
    int count = 0;
    for (const std::string& name : Files()) count += name.rfind(".traccia-", 0) == 0;
    return count;
  };
  ASSERT_GT(temporaries(), 0) << "the killed run left no temporary: the test shows nothing";
  const ShellRun next = Replay("<snap c>");
  EXPECT_EQ(next.status, 3) << next.err;
  EXPECT_EQ(temporaries(), 0);
  EXPECT_EQ(Files(), Plus(kEnd, {"c.attr", "c.png", "c.txt", "events.log", "files.list", "files.lock"}));
  ExpectWholeFiles();
}

}  // namespace
}  // namespace traccia
