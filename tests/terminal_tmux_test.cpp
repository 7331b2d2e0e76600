// SPDX-License-Identifier: GPL-2.0-or-later
// traccia in a real terminal: tmux, 80 x 25, typed with send-keys and read with capture-pane.
// Every text screen must be, cell for cell, the headless snapshot of the same keys, and every
// way of leaving must give the terminal back in its normal mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/display.h"
#include "support/program_run.h"
#include "support/terminal_screen.h"
#include "support/tmux_session.h"

namespace traccia::support {
namespace {

namespace fs = std::filesystem;

// One step typed both ways: a key for the replay script and for tmux, or a snapshot to compare.
struct Step {
  enum Kind { kText, kKey, kSnap } kind;
  std::string value;  // the text, the tmux key name, or the snapshot's name
};

Step Text(const std::string& text) { return {Step::kText, text}; }
Step Key(const std::string& name) { return {Step::kKey, name}; }
Step Snap(const std::string& name) { return {Step::kSnap, name}; }

std::string ScriptOf(const std::vector<Step>& steps) {
  std::string script;
  for (const Step& step : steps) {
    if (step.kind == Step::kText) script += step.value;
    if (step.kind == Step::kSnap) script += "<snap " + step.value + ">";
    if (step.kind == Step::kKey) {
      if (step.value == "Enter") script += "\n";
      if (step.value == "BSpace") script += "<Backspace>";
      if (step.value == "Escape") script += "<Esc>";
      if (step.value == "Left" || step.value == "Right" || step.value == "Up" || step.value == "Down")
        script += "<" + step.value + ">";
    }
  }
  return script;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line.erase(line.find_last_not_of(' ') + 1);  // capture-pane leaves out trailing blanks
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The pane runs the program, then tells its status and the terminal's modes. The program's
// process id goes to pidFile: the shell that writes it becomes the program.
std::string PaneCommand(const std::string& arguments, const fs::path& pidFile) {
  const std::string program = "echo $$ > " + ShellQuoted(pidFile.string()) + "; exec " +
                              ShellQuoted(TRACCIA_BINARY) + " --display=terminal " + arguments;
  return "sh -c " + ShellQuoted(program) + "; echo status=$?; stty -a; exec sleep 3600";
}

// What `stty -a` printed shows the terminal's normal mode: lines, echo, signals, output.
void ExpectSaneTerminal(const std::string& screen) {
  std::vector<std::string> words;
  std::istringstream in(screen.substr(std::min(screen.find("speed "), screen.size())));
  for (std::string word; in >> word;) words.push_back(word);
  ASSERT_FALSE(words.empty()) << "no stty output in\n" << screen;
  for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost", "ixon", "iexten"})
    EXPECT_NE(std::find(words.begin(), words.end(), flag), words.end()) << flag << " missing in\n" << screen;
}

class TerminalTest : public ::testing::Test {
 protected:
  TerminalTest() : dir(ScratchFolder()) { fs::create_directories(dir / "headless"); }

  // The headless snapshots of the same keys, as the reference.
  void Replay(const std::vector<Step>& steps) {
    WriteWholeFile(dir / "keys", ScriptOf(steps));
    const std::string command = ShellQuoted(TRACCIA_BINARY) + " replay " + ShellQuoted((dir / "keys").string()) +
                                " --out " + ShellQuoted((dir / "headless").string()) + " >/dev/null 2>&1";
    ASSERT_NE(std::system(command.c_str()), -1);
  }
  std::vector<std::string> Snapshot(const std::string& name) const { return Lines(ReadWholeFile(dir / "headless" / (name + ".txt"))); }

  // Types the steps, waiting at each snapshot until the terminal shows just that screen.
  void Play(const TmuxSession& tmux, const std::vector<Step>& steps) const {
    for (const Step& step : steps) {
      if (step.kind == Step::kText) tmux.Type(step.value);
      if (step.kind == Step::kKey) tmux.Keys(step.value);
      if (step.kind != Step::kSnap) continue;
      if (!fs::exists(dir / "headless" / (step.value + ".txt"))) {
        // The plot, in symbols: the readout's values stand on the last row as text.
        const bool shown = WaitUntil([&] {
          const std::vector<std::string> lines = Lines(tmux.Screen());
          return lines.size() == 25 && lines[24] == readout;
        });
        ASSERT_TRUE(shown) << "waiting for the readout '" << readout << "', the terminal shows\n" << tmux.Screen();
        continue;
      }
      const std::vector<std::string> expected = Snapshot(step.value);
      ASSERT_EQ(expected.size() > 0, true) << step.value;
      const bool shown = WaitUntil([&] { return Lines(tmux.Screen()) == expected; });
      ASSERT_TRUE(shown) << "waiting for " << step.value << ", the terminal shows\n" << tmux.Screen();
      ExpectColours(tmux.ColouredScreen(), Lines(ReadWholeFile(dir / "headless" / (step.value + ".attr"))), step.value);
    }
  }

  // The PC colours of the attributes, as the terminal shows them by the codes' standard
  // meaning; the foreground only where there is a character to see.
  static void ExpectColours(const std::string& coloured, const std::vector<std::string>& attributes,
                            const std::string& name) {
    TerminalScreen screen(kTextColumns, kTextRows);
    screen.Write(coloured);
    int compared = 0;
    for (int row = 0; row < kTextRows && row < int(attributes.size()); ++row) {
      for (int column = 0; column < kTextColumns && 2 * column + 1 < int(attributes[row].size()); ++column) {
        const ScreenCell& cell = screen.At(column, row);
        if (!cell.written) continue;  // capture-pane leaves out trailing blanks
        const int attribute = std::stoi(attributes[row].substr(std::size_t(2 * column), 2), nullptr, 16);
        EXPECT_TRUE(SameColourNearly(cell.background, kPalette[attribute >> 4]))
            << name << " row " << row << " column " << column << ": " << std::hex << cell.background;
        if (cell.character != U' ') {
          EXPECT_TRUE(SameColourNearly(cell.foreground, kPalette[attribute & 0x0F]))
              << name << " row " << row << " column " << column << ": " << std::hex << cell.foreground;
        }
        ++compared;
      }
    }
    EXPECT_GT(compared, 200) << name;
  }

  bool WaitForText(const TmuxSession& tmux, const std::string& text, bool history = false) const {
    return WaitUntil([&] { return tmux.Screen(history).find(text) != std::string::npos; });
  }

  int ProgramPid() const {
    int pid = 0;
    WaitUntil([&] { return (std::ifstream(dir / "pid") >> pid) && pid > 0; });
    return pid;
  }

  fs::path dir;
  std::string readout;  // the values expected on the last row of a plot in symbols
};

TEST_F(TerminalTest, ASessionShowsTheHeadlessScreensAndLeavesTheLastOne) {
  std::vector<Step> steps = {
      Snap("title"), Text("1"), Key("Enter"),
      Text("sinx"), Key("BSpace"), Text("(w)"), Key("Enter"),  // Backspace editing
      Text("-2"), Key("Escape"), Text("-3"), Key("Enter"),      // Esc erases the line
      Snap("domain"), Text("3"), Key("Enter"),
      Key("Left"), Key("Left"), Key("Right"), Key("Up"),        // the plot, in symbols
  };
  // Keys held down: frames may be skipped, never a key, so the crosshair comes back.
  for (const char* arrow : {"Right", "Left"})
    for (int i = 0; i < 40; ++i) steps.push_back(Key(arrow));
  for (const Step& step : {Snap("plot"), Key("Escape"), Snap("back"), Text("n"), Key("Enter"), Snap("continue"),
                           Text("N"), Key("Enter")})
    steps.push_back(step);
  Replay(steps);
  readout = "ascissa = -3.00E-02 ordinata = -3.00E-02";  // sample 99: w = -0.03
  TmuxSession tmux(PaneCommand("", dir / "pid"), 80, 25);
  ASSERT_NO_FATAL_FAILURE(Play(tmux, steps));
  ASSERT_TRUE(WaitForText(tmux, "status=0", true)) << tmux.Screen(true);
  // The last text screen stays above the shell's lines, the cursor below it.
  const std::vector<std::string> all = Lines(tmux.Screen(true));
  const auto status = std::find(all.begin(), all.end(), "status=0");
  ASSERT_GE(status - all.begin(), 25);
  std::vector<std::string> shown(status - 25, status);
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  EXPECT_EQ(shown, Snapshot("end"));
  ExpectSaneTerminal(tmux.Screen());
}

// Too small a window asks for a larger one until it is resized; then Ctrl-C ends the program
// as Ctrl-Break did, with the terminal restored.
TEST_F(TerminalTest, ASmallWindowAsksToBeEnlargedAndCtrlCEnds) {
  const std::vector<Step> steps = {Snap("title")};
  Replay(steps);
  TmuxSession tmux(PaneCommand("", dir / "pid"), 60, 20);
  ASSERT_TRUE(WaitForText(tmux, "troppo piccola")) << tmux.Screen();
  tmux.Resize(80, 25);
  ASSERT_NO_FATAL_FAILURE(Play(tmux, steps));
  tmux.Resize(100, 30);  // larger: the screen stays in the top-left cells
  ASSERT_TRUE(WaitUntil([&] { return Lines(tmux.Screen()) == Snapshot("title"); })) << tmux.Screen();
  tmux.Keys("C-c");
  ASSERT_TRUE(WaitForText(tmux, "status=130", true)) << tmux.Screen(true);
  ExpectSaneTerminal(tmux.Screen());
}

// SIGTERM in the five-second pause after a failed sample ends the program at once: the last
// screen left is the pause's own, not the question that follows it. SIGHUP in the plot and
// SIGINT at a question: all restore the terminal.
TEST_F(TerminalTest, SignalsEndTheProgramWithTheTerminalRestored) {
  const struct {
    const char* signal;
    const char* status;
    std::vector<Step> steps;
    const char* shown;  // what stands on the screen when the signal comes
  } cases[] = {
      {"TERM", "status=143", {Text("1"), Key("Enter"), Text("sqrt(w)"), Key("Enter"), Text("-1"), Key("Enter"),
                              Text("1"), Key("Enter")}, "attendi"},
      {"HUP", "status=129", {Text("1"), Key("Enter"), Text("w"), Key("Enter"), Text("0"), Key("Enter"),
                             Text("1"), Key("Enter")}, "\u258B"},  // the plot's frame, in symbols
      {"INT", "status=130", {}, "Quante funzioni"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    fs::remove(dir / "pid");
    TmuxSession tmux(PaneCommand("", dir / "pid"), 80, 25);
    ASSERT_NO_FATAL_FAILURE(Play(tmux, c.steps));
    ASSERT_TRUE(WaitForText(tmux, c.shown)) << tmux.Screen();
    const int pid = ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(std::system(("kill -" + std::string(c.signal) + " " + std::to_string(pid)).c_str()), 0);
    ASSERT_TRUE(WaitForText(tmux, c.status, true)) << tmux.Screen(true);
    if (std::string(c.signal) == "TERM") {
      const std::string all = tmux.Screen(true);
      EXPECT_LT(all.find("attendi"), all.find(c.status)) << all;
    }
    ExpectSaneTerminal(tmux.Screen());
  }
}

// Ctrl-Z gives the shell back; fg draws the screen again, as it was.
TEST_F(TerminalTest, CtrlZSuspendsAndFgDrawsTheScreenAgain) {
  const std::vector<Step> steps = {Text("2"), Key("Enter"), Snap("second")};
  Replay(steps);
  TmuxSession tmux("exec sh -i", 80, 25);
  ASSERT_TRUE(WaitUntil([&] { return !Lines(tmux.Screen()).empty(); }));
  tmux.Type(ShellQuoted(TRACCIA_BINARY) + " --display=terminal");
  tmux.Keys("Enter");
  ASSERT_NO_FATAL_FAILURE(Play(tmux, steps));
  // What is typed before the shell has the terminal again goes to the program, so each step
  // waits for the shell to be in front.
  const auto shellInFront = [&] { return tmux.ForegroundCommand() == "sh"; };
  ASSERT_TRUE(WaitUntil([&] { return tmux.ForegroundCommand() == "traccia"; })) << tmux.ForegroundCommand();
  tmux.Keys("C-z");
  ASSERT_TRUE(WaitUntil(shellInFront)) << tmux.ForegroundCommand();
  ASSERT_TRUE(WaitUntil([&] { return Lines(tmux.Screen()) != Snapshot("second"); })) << tmux.Screen();
  tmux.Type("fg");
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitUntil([&] { return Lines(tmux.Screen()) == Snapshot("second"); })) << tmux.Screen();
  tmux.Keys("C-c");
  ASSERT_TRUE(WaitUntil(shellInFront)) << tmux.ForegroundCommand();
  tmux.Type("echo status=$?; stty -a");  // fg gives the program's status
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitForText(tmux, "status=130", true)) << tmux.Screen(true);
  ExpectSaneTerminal(tmux.Screen());
}

// Without a terminal on both standard input and output, one line says why, and nothing starts.
TEST(NotATerminal, OneLineAndStatus1) {
  const ProgramRun run = RunTraccia({"--display=terminal"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "traccia: --display=terminal needs a terminal on standard input and output\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace traccia::support
