// SPDX-License-Identifier: GPL-2.0-or-later
// traccia in a real terminal: tmux, 80 x 25, typed with send-keys and read with capture-pane.
// Every text screen must be, cell for cell, the headless snapshot of the same keys, and every
// way of leaving must give the terminal back in its normal mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "machine/colors.h"
#include "machine/display.h"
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

// The readout's lines begin rows of the screen one under the other, from the first column.
bool ShowsReadout(const std::vector<std::string>& screen, const std::vector<std::string>& readout) {
  std::size_t found = 0;
  for (std::size_t row = 0; row < screen.size() && found < readout.size(); ++row)
    if (screen[row].compare(0, readout[found].size(), readout[found]) == 0) ++found;
  return !readout.empty() && found == readout.size();
}

// The pane runs the program, then tells its status and the terminal's modes. The program's
// process id goes to pidFile: the shell that writes it becomes the program.
std::string PaneCommand(const std::string& arguments, const fs::path& pidFile) {
  const std::string program = "echo $$ > " + ShellQuoted(pidFile.string()) + "; exec " +
                              ShellQuoted(TRACCIA_BINARY) + " --display=terminal " + arguments;
  return "sh -c " + ShellQuoted(program) + "; echo status=$?; stty -a; exec sleep 3600";
}

// What `stty -a` printed shows the terminal's normal mode: lines, echo, signals, output.
void ExpectSaneTerminal(const std::string& screen) { EXPECT_EQ(MissingSaneFlags(screen), "") << screen; }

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
        // The plot, in cells: the readout's lines stand as text on its panel at the left.
        const bool shown = WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); });
        ASSERT_TRUE(shown) << "waiting for the readout, the terminal shows\n" << tmux.Screen();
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
  std::vector<std::string> readout;  // the lines expected on the readout panel of a plot in cells
};

TEST_F(TerminalTest, ASessionShowsTheHeadlessScreensAndLeavesTheLastOne) {
  std::vector<Step> steps = {
      Snap("title"), Text("1"), Key("Enter"),
      Text("sinx"), Key("BSpace"), Text("(w)"), Key("Enter"),  // Backspace editing
      Text("-2"), Key("Escape"), Text("-3"), Key("Enter"),      // Esc erases the line
      Snap("domain"), Text("3"), Key("Enter"),
      Key("Left"), Key("Left"), Key("Right"),                   // the plot, in symbols
  };
  // Keys held down: frames may be skipped, never a key, so the crosshair comes back. Then Up
  // beeps; keys typed during a beep would wait 15 at most.
  for (const char* arrow : {"Right", "Left"})
    for (int i = 0; i < 40; ++i) steps.push_back(Key(arrow));
  for (const Step& step : {Key("Up"), Snap("plot"), Key("Escape"), Snap("back"), Text("n"), Key("Enter"), Snap("continue"),
                           Text("N"), Key("Enter")})
    steps.push_back(step);
  Replay(steps);
  readout = {"ascissa =", "-3.00E-02", "ordinata =", "-3.00E-02"};  // sample 99: w = -0.03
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

// Keys typed while the window is too small wait, unread, and are taken in order once it is
// large enough.
TEST_F(TerminalTest, KeysTypedWhileTooSmallWaitForTheScreen) {
  const std::vector<Step> steps = {Text("1"), Key("Enter"), Text("w"), Key("Enter"), Snap("domain")};
  Replay(steps);
  TmuxSession tmux(PaneCommand("", dir / "pid"), 60, 20);
  ASSERT_TRUE(WaitForText(tmux, "troppo piccola")) << tmux.Screen();
  tmux.Type("1");
  tmux.Keys("Enter");
  tmux.Type("w");
  tmux.Keys("Enter");
  EXPECT_NE(tmux.Screen().find("troppo piccola"), std::string::npos) << tmux.Screen();
  tmux.Resize(80, 25);
  ASSERT_NO_FATAL_FAILURE(Play(tmux, {Snap("domain")}));
  tmux.Keys("C-c");
  ASSERT_TRUE(WaitForText(tmux, "status=130", true)) << tmux.Screen(true);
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
                             Text("1"), Key("Enter")}, "\u250F"},  // the plot's frame, in cells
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

// The plot in cells as capture-pane -e shows it, at 80 x 25: the frame's pixels over the 80 x 24
// cells above the last row, 2 x 4 braille dots a cell, so a dot is 4 x 5 pixels.
class CellPicture {
 public:
  explicit CellPicture(const std::string& coloured) : screen_(kTextColumns, kTextRows) { screen_.Write(coloured); }

  const ScreenCell& At(int column, int row) const { return screen_.At(column, row); }
  static bool Braille(const ScreenCell& cell) { return cell.character >= 0x2800 && cell.character <= 0x28FF; }
  bool Dot(int dotColumn, int dotRow) const {
    static constexpr uint8_t kBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    const ScreenCell& cell = At(dotColumn / 2, dotRow / 4);
    return Braille(cell) && (char32_t(cell.character - 0x2800) & kBit[dotRow % 4][dotColumn % 2]) != 0;
  }
  std::vector<int> DotsOfColumn(int dotColumn) const {
    std::vector<int> dots;
    for (int dotRow = 0; dotRow < 96; ++dotRow)
      if (Dot(dotColumn, dotRow)) dots.push_back(dotRow);
    return dots;
  }

 private:
  TerminalScreen screen_;
};

// A curve as the plot maps it: w across the frame's columns 150 to 629, y up its rows 455 to 25.
struct MappedCurve {
  double (*f)(double);
  double xLow, xHigh, yLow, yHigh;
  // The dot row of the curve at pixel column x, as a real number.
  double DotRowAt(double x) const {
    const double w = xLow + (x - 150) * (xHigh - xLow) / 479;
    return (455 - (f(w) - yLow) * 430 / (yHigh - yLow)) / 5;
  }
  // The dot row at the middle of a dot column, and the rows the curve passes over in it.
  double Middle(int dotColumn) const { return DotRowAt(4 * dotColumn + 1.5); }
  std::pair<double, double> Span(int dotColumn) const {
    const double a = DotRowAt(4 * dotColumn - 2.5), b = DotRowAt(4 * dotColumn + 5.5), m = Middle(dotColumn);
    return {std::min({a, b, m}), std::max({a, b, m})};
  }
};

// The ranges of the plot of f (and g) over the 201 samples from left to right.
MappedCurve Mapped(double (*f)(double), double left, double right, double (*g)(double) = nullptr) {
  MappedCurve curve{f, std::min(left, 0.0), std::max(right, 0.0), 0, 0};
  curve.yLow = curve.yHigh = f(left);
  for (int k = 0; k <= 200; ++k) {
    const double w = left + k * (right - left) / 200;
    for (const double y : {f(w), g ? g(w) : f(w)}) {
      curve.yLow = std::min(curve.yLow, y);
      curve.yHigh = std::max(curve.yHigh, y);
    }
  }
  return curve;
}

// Column by column across the frame, the dots lie where the curve passes, within a dot and a
// half for the rounding of pixels and dots; a column with no dots is one the crosshair or a
// text covers. Every braille cell is in the curve's colour.
void ExpectDotsFollow(const CellPicture& picture, const MappedCurve& curve, int pcColor) {
  int followed = 0, covered = 0;
  for (int dotColumn = 38; dotColumn <= 157; ++dotColumn) {
    const std::vector<int> dots = picture.DotsOfColumn(dotColumn);
    const auto [low, high] = curve.Span(dotColumn);
    if (dots.empty()) {
      const ScreenCell& cell = picture.At(dotColumn / 2, int(curve.Middle(dotColumn)) / 4);
      EXPECT_TRUE(SameColourNearly(cell.foreground, kPalette[colors::kWhite]) || std::isalnum(int(cell.character)))
          << "no dots in dot column " << dotColumn << ", the cell there holds U+" << std::hex << int(cell.character);
      ++covered;
      continue;
    }
    EXPECT_GE(dots.front(), low - 1.5) << "dot column " << dotColumn;
    EXPECT_LE(dots.back(), high + 1.5) << "dot column " << dotColumn;
    for (const int dotRow : dots)
      EXPECT_TRUE(SameColourNearly(picture.At(dotColumn / 2, dotRow / 4).foreground, kPalette[pcColor])) << "dot column " << dotColumn;
    ++followed;
  }
  EXPECT_LE(covered, 6);
  EXPECT_GE(followed, 114);
}

double SinTimesW(double w) { return std::sin(w) * w; }
double Sine(double w) { return std::sin(w); }
double Cosine(double w) { return std::cos(w); }

// In a terminal without pictures the plot is drawn in the cells: the curve in braille that
// follows the function, the texts as text, the readout on its panel following the crosshair.
TEST_F(TerminalTest, ThePlotInCellsIsTheCurveInBrailleAndItsTextsAsText) {
  TmuxSession tmux(PaneCommand("", dir / "pid"), 80, 25);
  const std::vector<Step> steps = {Text("1"), Key("Enter"), Text("sin(w)*w"), Key("Enter"), Text("-10"),
                                   Key("Enter"), Text("10"), Key("Enter")};
  readout = {"ascissa =", " 0.00E+00", "ordinata =", " 0.00E+00"};
  ASSERT_NO_FATAL_FAILURE(Play(tmux, steps));
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  const CellPicture picture(tmux.ColouredScreen());
  ExpectDotsFollow(picture, Mapped(SinTimesW, -10, 10), colors::kYellow);
  const std::string screen = tmux.Screen();
  // The title, the ends of both ranges and the x axis' label with its scale.
  for (const char* text : {"y = sin(w)*w", "-1.00E+01", " 1.00E+01", " 7.91E+00", "-5.44E+00", "w , (scala 1: 1.000E+00)"})
    EXPECT_NE(screen.find(text), std::string::npos) << text << " is not in\n" << screen;
  const std::vector<std::string> lines = Lines(screen);
  const auto panel = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("ascissa =", 0) == 0; });
  ASSERT_NE(panel, lines.end());
  EXPECT_TRUE(SameColourNearly(picture.At(0, int(panel - lines.begin())).background, kPalette[colors::kRed]));

  for (int i = 0; i < 20; ++i) tmux.Keys("Right");
  readout = {"ascissa =", " 2.00E+00", "ordinata =", " 1.82E+00"};  // sample 120: sin(2) * 2
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(WaitForText(tmux, "Vuoi cambiare")) << tmux.Screen();
}

// The mouse at the plot: reports asked for (SGR 1006) there alone; a click reported on a cell
// moves the crosshair to the sample nearest it; the reports stopped after the plot and when
// a signal ends the program in it.
TEST_F(TerminalTest, AMouseReportOnThePlotMovesTheReadoutToTheClickedSample) {
  const auto mouseFlags = [](const TmuxSession& tmux) {
    return FirstLine(tmux.Tmux("display-message -p '#{mouse_button_flag}#{mouse_sgr_flag}'"));
  };
  TmuxSession tmux(PaneCommand("", dir / "pid"), 80, 25);
  ASSERT_TRUE(WaitForText(tmux, "Quante funzioni")) << tmux.Screen();
  EXPECT_EQ(mouseFlags(tmux), "00") << "mouse reports asked for in the dialogue";
  const std::vector<Step> steps = {Text("1"), Key("Enter"), Text("sin(w)"), Key("Enter"), Text("-3"),
                                   Key("Enter"), Text("3"), Key("Enter")};
  readout = {"ascissa =", " 0.00E+00", "ordinata =", " 0.00E+00"};
  ASSERT_NO_FATAL_FAILURE(Play(tmux, steps));
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return mouseFlags(tmux) == "11"; })) << mouseFlags(tmux);
  // Over 80 x 24 cells a cell is 8 x 20 pixels: cell 57 has column 452 in its middle, that of
  // sample 126 (w = 0.78).
  tmux.Type("\x1b[<0;57;12M\x1b[<0;57;12m");
  readout = {"ascissa =", " 7.80E-01", "ordinata =", " 7.03E-01"};
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  // Dragged to cell 56 (column 444, sample 123), then a click off the plot area: on the panel.
  tmux.Type("\x1b[<0;60;12M\x1b[<32;56;12M\x1b[<0;56;12m\x1b[<0;3;12M");
  readout = {"ascissa =", " 6.90E-01", "ordinata =", " 6.37E-01"};
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  tmux.Keys("Right");  // after the pointer, the keys go on from where it left the crosshair
  readout = {"ascissa =", " 7.20E-01", "ordinata =", " 6.59E-01"};
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(WaitForText(tmux, "Vuoi cambiare")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return mouseFlags(tmux) == "00"; })) << "after the plot: " << mouseFlags(tmux);
  // Back at a plot, then ended by SIGTERM there: the terminal is given back without them.
  tmux.Type("S");
  tmux.Keys("Enter");
  ASSERT_TRUE(WaitForText(tmux, "sinistra")) << tmux.Screen();
  for (const char* answer : {"-3", "3"}) {
    tmux.Type(answer);
    tmux.Keys("Enter");
  }
  EXPECT_TRUE(WaitUntil([&] { return mouseFlags(tmux) == "11"; })) << mouseFlags(tmux);
  kill(ProgramPid(), SIGTERM);
  ASSERT_TRUE(WaitForText(tmux, "status=143", true)) << tmux.Screen(true);
  EXPECT_EQ(mouseFlags(tmux), "00") << "after SIGTERM at the plot";
}

// Two curves, each in its colour: where they are apart, each curve's dots are its own.
TEST_F(TerminalTest, TwoCurvesInCellsEachInItsColour) {
  TmuxSession tmux(PaneCommand("", dir / "pid"), 80, 25);
  const std::vector<Step> steps = {Text("2"), Key("Enter"), Text("sin(w)"), Key("Enter"), Text("cos(w)"),
                                   Key("Enter"), Text("-3"), Key("Enter"), Text("3"), Key("Enter")};
  readout = {"ascissa =", " 0.00E+00", "ordinata1 =", " 0.00E+00", "ordinata2 =", " 1.00E+00"};
  ASSERT_NO_FATAL_FAILURE(Play(tmux, steps));
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  const CellPicture picture(tmux.ColouredScreen());
  const MappedCurve first = Mapped(Sine, -3, 3, Cosine), second{Cosine, first.xLow, first.xHigh, first.yLow, first.yHigh};
  int apart = 0;
  for (int dotColumn = 38; dotColumn <= 157; ++dotColumn) {
    if (std::abs(first.Middle(dotColumn) - second.Middle(dotColumn)) < 16) continue;
    ++apart;
    for (const auto& [curve, color] : {std::pair{first, colors::kYellow}, std::pair{second, colors::kLightBlue}}) {
      const auto [low, high] = curve.Span(dotColumn);
      int dots = 0;
      for (int dotRow = int(low - 1.5); dotRow <= int(high + 1.5); ++dotRow) {
        if (!picture.Dot(dotColumn, dotRow)) continue;
        EXPECT_TRUE(SameColourNearly(picture.At(dotColumn / 2, dotRow / 4).foreground, kPalette[color])) << "dot column " << dotColumn;
        ++dots;
      }
      const ScreenCell& cell = picture.At(dotColumn / 2, int(curve.Middle(dotColumn)) / 4);
      EXPECT_TRUE(dots > 0 || !CellPicture::Braille(cell)) << "no dots of the curve in dot column " << dotColumn;
    }
  }
  EXPECT_GT(apart, 60);
  const std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("sin(w),cos(w)"), std::string::npos) << screen;
}

// tmux: the program turns the pane's allow-passthrough on to ask the terminal around tmux and
// to show pictures through it, and gives it back as it found it; the kitty query goes only
// inside the passthrough, so that tmux never takes it for the pane's title.
TEST_F(TerminalTest, TmuxKeepsItsPaneTitleAndPassthroughAsTheyWere) {
  const struct {
    const char* arguments;
    const char* before;  // the pane's own allow-passthrough; "" unset
  } cases[] = {
      {"", ""}, {"", "off"}, {"--graphics=kitty", ""}, {"--graphics=sixel", "off"}, {"--graphics=kitty", "on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + " before: '" + c.before + "'");
    fs::remove(dir / "pid");
    fs::remove(dir / "go");
    // The program waits for the pane to be set up.
    TmuxSession tmux("until [ -e " + ShellQuoted((dir / "go").string()) + " ]; do sleep 0.02; done; " +
                         PaneCommand(c.arguments, dir / "pid"),
                     80, 25);
    tmux.Tmux("select-pane -T the-title");
    if (*c.before != '\0') tmux.Tmux(std::string("set-option -p allow-passthrough ") + c.before);
    const auto title = [&] { return FirstLine(tmux.Tmux("display-message -p '#{pane_title}'")); };
    const auto passthrough = [&] { return FirstLine(tmux.Tmux("show-options -p -v allow-passthrough")); };
    ASSERT_EQ(title(), "the-title");
    ASSERT_EQ(passthrough(), c.before);
    WriteWholeFile(dir / "go", "");
    ASSERT_TRUE(WaitForText(tmux, "Quante funzioni")) << tmux.Screen();
    // Into the plot, a picture or symbols, and out by Ctrl-C.
    tmux.Type("1");
    tmux.Keys("Enter");
    tmux.Type("sin(w)");
    tmux.Keys("Enter");
    tmux.Type("-3");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitForText(tmux, "destra")) << tmux.Screen();
    tmux.Type("3");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return tmux.Screen().find("sinistra") == std::string::npos; })) << tmux.Screen();
    tmux.Keys("C-c");
    ASSERT_TRUE(WaitForText(tmux, "status=130", true)) << tmux.Screen(true);
    EXPECT_EQ(title(), "the-title");
    EXPECT_EQ(passthrough(), c.before);
    ExpectSaneTerminal(tmux.Screen());
  }
}

// Where the locale's character set is not UTF-8 the plot is ASCII: '*' for the curve, '-', '|'
// and '+' for the lines, the texts as they are.
TEST_F(TerminalTest, APlotInCellsIsAsciiWhereTheLocaleIsNotUtf8) {
  TmuxSession tmux("LANG=C " + PaneCommand("", dir / "pid"), 80, 25);
  const std::vector<Step> steps = {Text("1"), Key("Enter"), Text("sin(w)*w"), Key("Enter"), Text("-10"),
                                   Key("Enter"), Text("10"), Key("Enter")};
  readout = {"ascissa =", " 0.00E+00", "ordinata =", " 0.00E+00"};
  ASSERT_NO_FATAL_FAILURE(Play(tmux, steps));
  ASSERT_TRUE(WaitUntil([&] { return ShowsReadout(Lines(tmux.Screen()), readout); })) << tmux.Screen();
  const std::string screen = tmux.Screen();
  for (const char c : screen) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << "byte " << int(uint8_t(c)) << " in\n" << screen;
  const std::vector<std::string> lines = Lines(screen);
  ASSERT_GE(lines.size(), 24u);
  EXPECT_GT(std::count(screen.begin(), screen.end(), '*'), 100) << screen;
  EXPECT_NE(lines[1].find("+---"), std::string::npos) << screen;  // the frame's top left corner
  EXPECT_NE(screen.find("y = sin(w)*w"), std::string::npos) << screen;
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
