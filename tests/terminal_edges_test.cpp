// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal program at its edges, as real terminals and lying ones meet it: pictures bounded
// whatever the terminal claims, replies that are no keys, the plot in cells at the sizes
// terminals have, with and without colours.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pseudo_terminal.h"
#include "support/terminal_screen.h"

namespace traccia::support {
namespace {

constexpr const char* kLastQuery = "\x1b[c";

// The width and height of every sixel picture written (its raster attributes, "1;1;W;H).
std::vector<std::pair<int, int>> SixelSizes(const std::string& shown) {
  std::vector<std::pair<int, int>> sizes;
  for (std::size_t at = shown.find("\x1bP"); at != std::string::npos; at = shown.find("\x1bP", at + 2)) {
    const std::size_t raster = shown.find("q\"", at);
    if (raster == std::string::npos || raster > at + 16) continue;
    int aspectY = 0, aspectX = 0, width = 0, height = 0;
    if (std::sscanf(shown.c_str() + raster + 2, "%d;%d;%d;%d", &aspectY, &aspectX, &width, &height) == 4)
      sizes.emplace_back(width, height);
  }
  return sizes;
}

// A memory figure of the program's, in kilobytes, from the line of /proc/PID/status that
// begins with field ("VmHWM:", the most it has held so far; "VmSize:", what it has mapped).
long StatusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  return -1;
}

// Esc at the plot, then N to both questions: the program ends with status 0, its terminal in
// its normal modes.
void EndFromThePlot(PseudoTerminal& terminal, int columns = 80, int rows = 25) {
  terminal.Type("\x1b");
  ASSERT_TRUE(terminal.ReadUntilText("Vuoi cambiare"));
  terminal.Type("N\r");
  // Written over the question before it, the next one is found on the screen.
  ASSERT_TRUE(terminal.ReadUntil([&](const std::string& shown) {
    TerminalScreen screen(columns, rows);
    screen.Write(shown);
    for (int row = 0; row < rows; ++row)
      if (screen.Row(row).find("Vuoi continuare") != std::string::npos) return true;
    return false;
  }));
  terminal.Type("N\r");
  EXPECT_EQ(terminal.Wait(), 0);
  EXPECT_TRUE(SaneModes(terminal.Modes()));
}

// A window claimed 65,000 pixels wide, cells claimed 200 x 400 pixels (by the window's size or
// the answer to CSI 16 t): the plot is shown as a picture no larger than the largest screen,
// in less than 400 MB, and the program ends as ever.
TEST(TerminalEdges, PicturesStayWithinTheLargestScreenWhateverTheTerminalClaims) {
  const struct {
    const char* name;
    int columns, rows, cellWidth, cellHeight;
    const char* answers;  // typed once the queries are sent; "" to force sixel without asking
  } cases[] = {
      {"a window 65000 pixels wide", 325, 163, 200, 398, ""},
      {"cells of 200 x 400 in the window's size", 80, 25, 200, 400, ""},
      {"cells of 200 x 400 answered", 80, 25, 0, 0, "\x1b[6;400;200t\x1b[?62;4c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--display=terminal"};
    if (*c.answers == '\0') args.push_back("--graphics=sixel");
    PseudoTerminal terminal(args, {"SDL_AUDIODRIVER=no-such-driver"}, c.columns, c.rows, c.cellWidth, c.cellHeight);
    ASSERT_TRUE(terminal.Started());
    if (*c.answers != '\0') {
      ASSERT_TRUE(terminal.ReadUntilText(kLastQuery)) << terminal.Shown();
      terminal.Type(c.answers);
    }
    ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni"));
    terminal.Type("1\rsin(w)\r-3\r3\r");
    ASSERT_TRUE(terminal.ReadUntil([](const std::string& shown) { return !SixelSizes(shown).empty(); }));
    ASSERT_TRUE(terminal.ReadUntil([](const std::string& shown) {  // the picture's end
      return shown.find("\x1b\\", shown.rfind("\x1bP")) != std::string::npos;
    }));
    for (const auto& [width, height] : SixelSizes(terminal.Shown())) {
      EXPECT_LE(width, 7680);
      EXPECT_LE(height, 4320);
      EXPECT_GT(width, 640);  // larger than the frame: the cells are
    }
    EXPECT_LT(StatusKilobytes(terminal.Pid(), "VmHWM:"), 400 * 1024);
    EndFromThePlot(terminal, c.columns, c.rows);
  }
}

// Memory running out while the picture is made (a limit of 16 MB more than the program has
// mapped at the first question, where a picture of 5760 x 4320 takes 25 MB) ends the program
// as any fatal fault does: one line, status 1, the terminal given back, its mouse reports off.
TEST(TerminalEdges, MemoryRunningOutEndsTheProgramWithTheTerminalRestored) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory takes more address space than any such limit";
#endif
  PseudoTerminal terminal({"--display=terminal", "--graphics=sixel"}, {"SDL_AUDIODRIVER=no-such-driver"}, 80, 25, 200, 400);
  ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni"));
  const long mapped = StatusKilobytes(terminal.Pid(), "VmSize:");
  ASSERT_GT(mapped, 0);
  const rlimit limit{rlim_t(mapped + 16 * 1024) * 1024, RLIM_INFINITY};
  ASSERT_EQ(prlimit(terminal.Pid(), RLIMIT_AS, &limit, nullptr), 0);
  terminal.Type("1\rsin(w)\r-3\r3\r");
  EXPECT_EQ(terminal.Wait(), 1);
  const std::string& shown = terminal.Shown();
  EXPECT_NE(shown.find("traccia: out of memory\r\n"), std::string::npos)
      << ::testing::PrintToString(shown.substr(shown.size() > 300 ? shown.size() - 300 : 0));
  EXPECT_GT(shown.rfind("\x1b[?1006l"), shown.rfind("\x1b[?1006h"));
  EXPECT_TRUE(SaneModes(terminal.Modes()));
}

// xterm without pixel sizes (TIOCGWINSZ gives none, CSI 16 t and 14 t are not answered) but
// stating its sixel area of 600 x 390: the picture stays within it, off the last row.
TEST(TerminalEdges, APictureStaysWithinTheStatedSixelArea) {
  PseudoTerminal terminal({"--display=terminal"}, {"SDL_AUDIODRIVER=no-such-driver", "XTERM_VERSION=XTerm(390)"});
  ASSERT_TRUE(terminal.ReadUntilText(kLastQuery)) << terminal.Shown();
  terminal.Type("\x1b[?2;0;600;390S\x1b[?2;0;1000;1000S\x1b[?62;4;22c");
  ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni"));
  terminal.Type("1\rsin(w)\r-3\r3\r");
  ASSERT_TRUE(terminal.ReadUntil([](const std::string& shown) { return !SixelSizes(shown).empty(); }));
  for (const auto& [width, height] : SixelSizes(terminal.Shown())) {
    EXPECT_LE(width, 600);
    EXPECT_LE(height, 390 * 24 / 25);
  }
  EndFromThePlot(terminal);
}

// Replies no query asked for, at the first question: 8-bit, unterminated, malformed, cut
// short, or an old mouse report. None is typed: 1 and Enter after it answer the question.
TEST(TerminalEdges, StrayRepliesTypeNothing) {
  for (const std::string stray : {"\x9b?62;4c", "\x1b_Gi=31;OK", "\x1b[<0;-5;-5M", "\x1b[<0;5;5", "\x1b[M !!",
                                  "\x9d" "11;rgb:0000/0000/0000\x07", "\x1bP>|XTerm(390)"}) {
    SCOPED_TRACE(::testing::PrintToString(stray));
    PseudoTerminal terminal({"--display=terminal", "--graphics=symbols"});
    ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni"));
    terminal.Type(stray);
    // Longer than the wait for a sequence's end: the reply cut short is over before 1 comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the pause is the test
    terminal.Type("1\r");
    EXPECT_TRUE(terminal.ReadUntilText("Introduci l'espressione 1")) << terminal.Shown();
    terminal.Type("\x03");
    EXPECT_EQ(terminal.Wait(), 130);
    EXPECT_TRUE(SaneModes(terminal.Modes()));
  }
}

// The plot in cells as a terminal of columns x rows shows it, once the crosshair's readout is
// there; the keys then end it.
struct CellPlotShown {
  CellPlotShown(int columns, int rows, bool twoCurves, const std::vector<std::string>& environment = {},
                const std::string& graphics = "symbols")
      : rows(rows), terminal({"--display=terminal", "--graphics=" + graphics}, environment, columns, rows), screen(columns, rows) {
    EXPECT_TRUE(terminal.ReadUntilText("Quante funzioni"));
    terminal.Type(twoCurves ? "2\rsin(w)\rcos(w)\r-6.28\r6.28\r" : "1\rsin(w)\r-6.28\r6.28\r");
    // The whole plot: ncurses writes it row by row, the x range's ends on its last row last.
    EXPECT_TRUE(terminal.ReadUntil([&](const std::string& shown) {
      TerminalScreen now(columns, rows);
      now.Write(shown);
      const std::string bottom = now.Row(rows - 2);
      const std::size_t low = bottom.find("E+00");
      return low != std::string::npos && bottom.find("E+00", low + 4) != std::string::npos;
    })) << terminal.Shown();
    plotStart = terminal.Shown().find("\x1b[?1006h");
    screen.Write(terminal.Shown());
  }
  std::string Column(int column) const {
    std::string text;
    for (int row = 0; row < rows; ++row) text += char(screen.At(column, row).character & 0x7F);
    return text;
  }
  int rows;
  PseudoTerminal terminal;
  TerminalScreen screen;
  std::size_t plotStart = 0;
};

// The grid's lines at gaps that differ by one cell at most, at the sizes terminals have.
TEST(TerminalEdges, TheCellPlotsGridIsRegular) {
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{100, 30}, std::pair{132, 43}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    CellPlotShown plot(columns, rows, false);
    std::vector<int> lines;
    for (int column = 0; column < columns; ++column) {
      int down = 0;
      for (int row = 0; row < rows - 1; ++row) {
        const char32_t c = plot.screen.At(column, row).character;
        down += c == U'│' || c == U'┼' || c == U'┃' || c == U'╋' || c == U'┿' || c == U'╂';
      }
      if (down > rows / 2) lines.push_back(column);
    }
    ASSERT_GE(lines.size(), 6u);
    for (std::size_t i = 3; i + 1 < lines.size(); ++i)  // the frame's sides aside
      EXPECT_LE(std::abs((lines[i] - lines[i - 1]) - (lines[i - 1] - lines[i - 2])), 1) << ::testing::PrintToString(lines);
    plot.terminal.Type("\x03");
    EXPECT_EQ(plot.terminal.Wait(), 130);
  }
}

// Two curves at every height a tmux pane may have: the readout keeps its "ascissa =".
TEST(TerminalEdges, TheReadoutKeepsItsLabelsAtEveryHeight) {
  for (int rows = 25; rows <= 40; ++rows) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    CellPlotShown plot(100, rows, true);
    bool found = false;
    for (int row = 0; row < rows; ++row) found = found || plot.screen.Row(row).find("ascissa =") != std::string::npos;
    EXPECT_TRUE(found);
    plot.terminal.Type("\x03");
    EXPECT_EQ(plot.terminal.Wait(), 130);
  }
}

// At 80 x 25 the y label reads down between the frame's ends: nothing of it on the title's row
// or glued to the x range's label.
TEST(TerminalEdges, TheYLabelStandsBetweenTheFramesEnds) {
  CellPlotShown plot(80, 25, false);
  int labelColumn = -1;
  for (int column = 0; column < 30 && labelColumn < 0; ++column)
    if (plot.Column(column).find("1:") != std::string::npos) labelColumn = column;
  ASSERT_GE(labelColumn, 0);
  const std::string label = plot.Column(labelColumn);
  // The frame's corners, in the first column right of the label that has them.
  int frameTop = -1, frameBottom = -1;
  for (int column = labelColumn + 1; column < 40 && frameTop < 0; ++column)
    for (int row = 0; row < 24; ++row) {
      if (plot.screen.At(column, row).character == U'┏') frameTop = row;
      if (plot.screen.At(column, row).character == U'┗') frameBottom = row;
    }
  ASSERT_GE(frameTop, 0);
  // Read from the top down: y, then the scale's step.
  const std::size_t first = label.find('y');
  ASSERT_NE(first, std::string::npos) << label;
  const std::size_t last = label.find_last_not_of(' ', std::min(label.find("  ", first), label.size()) - 1);
  EXPECT_LT(first, label.find("1:")) << label;
  EXPECT_GE(int(first), frameTop) << label;
  EXPECT_LE(int(last), frameBottom) << label;
  EXPECT_EQ(plot.screen.Row(24).find("y-"), std::string::npos);
  plot.terminal.Type("\x03");
  EXPECT_EQ(plot.terminal.Wait(), 130);
}

// With NO_COLOR the plot in cells has no colour codes: the readout stands out reversed.
TEST(TerminalEdges, NoColorsCellPlotHasNoColourCodes) {
  CellPlotShown plot(100, 30, true, {"NO_COLOR=1"});
  const std::string drawn = plot.terminal.Shown().substr(plot.plotStart);
  EXPECT_EQ(drawn.find("38;5;"), std::string::npos);
  EXPECT_EQ(drawn.find("48;5;"), std::string::npos);
  EXPECT_NE(drawn.find("\x1b[0;7m"), std::string::npos);
  plot.terminal.Type("\x03");
  EXPECT_EQ(plot.terminal.Wait(), 130);
}

// --graphics=ascii: the plot in ASCII characters alone, in a UTF-8 locale too.
TEST(TerminalEdges, AsciiGraphicsUseNoOtherCharacters) {
  CellPlotShown plot(80, 25, false, {"LANG=C.UTF-8", "LC_ALL"}, "ascii");
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) EXPECT_LT(plot.screen.At(column, row).character, 0x7F);
  plot.terminal.Type("\x03");
  EXPECT_EQ(plot.terminal.Wait(), 130);
}

}  // namespace
}  // namespace traccia::support
