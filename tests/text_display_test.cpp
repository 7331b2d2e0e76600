// SPDX-License-Identifier: GPL-2.0-or-later
// --display=text run as the real program on a pseudo-terminal: plain lines and never an escape
// sequence, one readout line per crosshair step equal to the readout of the plot's own export,
// on any terminal (TERM=dumb, which --display=auto now gives this display), with the terminal's
// modes given back at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/pseudo_terminal.h"

namespace traccia::support {
namespace {

// The readout the plot shows with the crosshair on sample k, as `traccia plot -o FILE.svg`
// labels its texts: "ascissa = 3.00E-02   ordinata = 2.99E-02".
std::string ExportedReadout(const std::vector<std::string>& expressions, int k) {
  const std::filesystem::path path = ScratchFolder() / ("readout-" + std::to_string(k) + ".svg");
  std::vector<std::string> args = {"plot"};
  args.insert(args.end(), expressions.begin(), expressions.end());
  args.insert(args.end(), {"--from", "-3", "--to", "3", "--cursor", std::to_string(k), "-o", path.string()});
  const ProgramRun run = RunTraccia(args);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string document = ReadWholeFile(path);
  std::vector<std::string> labels;
  const std::regex label("aria-label=\" *([^\"]*?) *\"");
  for (auto it = std::sregex_iterator(document.begin(), document.end(), label); it != std::sregex_iterator(); ++it) {
    labels.push_back((*it)[1]);
  }
  const std::size_t readout = expressions.size() == 1 ? 4 : 6;
  std::string line;
  for (std::size_t i = labels.size() - readout; i + 1 < labels.size(); i += 2) {
    line += (line.empty() ? "" : "   ") + labels[i] + " " + labels[i + 1];
  }
  return line;
}

// The lines that begin with "ascissa", as the terminal shows them (its CR LF line ends).
std::vector<std::string> ReadoutLines(const std::string& shown) {
  std::vector<std::string> lines;
  std::istringstream in(shown);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("ascissa")) lines.push_back(line);
  }
  return lines;
}

struct Session {
  std::vector<std::string> args;
  std::vector<std::string> environment;
  std::vector<std::string> expressions;
};

class TextDisplay : public ::testing::TestWithParam<Session> {};

// The whole cycle: the title screen, the questions with their answers as typed, the plot's
// line, a readout line per step, the word at the end of the curve, and N.
TEST_P(TextDisplay, TellsTheSessionAsPlainLines) {
  const Session& session = GetParam();
  PseudoTerminal program(session.args, session.environment);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.ReadUntilText("(1 o 2) : "));
  program.Type(std::to_string(session.expressions.size()) + "\r");
  for (const std::string& expression : session.expressions) {
    ASSERT_TRUE(program.ReadUntilText("indipendente ..."));
    program.Type(expression.substr(0, 2) + "x\x7f" + expression.substr(2) + "\r");  // a Backspace on the way
  }
  ASSERT_TRUE(program.ReadUntilText("sinistra = "));
  program.Type("-3\r3\r");
  ASSERT_TRUE(program.ReadUntilText("ordinata"));
  program.Type("\x1b[C\x1b[C\x1b[D");
  for (int i = 0; i < 102; ++i) program.Type("\x1bOD");  // to the left end, and once past it
  ASSERT_TRUE(program.ReadUntilText("fine della curva"));
  program.Type("\x1b");
  ASSERT_TRUE(program.ReadUntilText("(S/N) : "));
  program.Type("n\r");
  ASSERT_TRUE(program.ReadUntilText("continuare ? (S/N) : "));
  program.Type("N\r");
  EXPECT_EQ(program.Wait(), 0);
  const std::string& shown = program.Shown();
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  EXPECT_TRUE(SaneModes(program.Modes()));
  // The answer typed with its erase, the plot told once.
  EXPECT_NE(shown.find(session.expressions[0].substr(0, 2) + "x\b \b" + session.expressions[0].substr(2)),
            std::string::npos);
  EXPECT_EQ(shown.find("TRACCIAMENTO"), shown.rfind("TRACCIAMENTO"));  // the title screen once
  const std::string plotLine = session.expressions.size() == 1
                                   ? "\r\ny = sin(w), w da -3.00E+00 a 3.00E+00, y da -1.00E+00 a 1.00E+00\r\n"
                                   : "\r\ny1 = sin(w), y2 = cos(w), w da -3.000E+00 a 3.000E+00, y da";
  EXPECT_NE(shown.find(plotLine), std::string::npos) << shown;
  // One line per step, each the plot's own readout: 100, 101, 102, 101, then down to 0.
  std::vector<int> samples = {100, 101, 102, 101};
  for (int k = 100; k >= 0; --k) samples.push_back(k);
  const std::vector<std::string> lines = ReadoutLines(shown);
  ASSERT_EQ(lines.size(), samples.size());
  for (std::size_t i : {0, 1, 2, 3, 4, 50, 104}) {
    EXPECT_EQ(lines[i], ExportedReadout(session.expressions, samples[i])) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AnyTerminal, TextDisplay,
    ::testing::Values(Session{{"--display=text"}, {}, {"sin(w)"}},
                      // A terminal that cannot move the cursor: auto mode tells it in lines.
                      Session{{}, {"TERM=dumb", "DISPLAY", "WAYLAND_DISPLAY"}, {"sin(w)"}},
                      Session{{"--display=auto"}, {"TERM=dumb"}, {"sin(w)", "cos(w)"}}));

// Ctrl-C ends the program as a signal would, with the terminal's modes given back.
TEST(TextDisplayEnd, CtrlCEndsWithTheModesGivenBack) {
  PseudoTerminal program({"--display=text"});
  ASSERT_TRUE(program.ReadUntilText("(1 o 2) : "));
  program.Type("\x03");
  EXPECT_EQ(program.Wait(), 130);
  EXPECT_TRUE(SaneModes(program.Modes()));
  EXPECT_EQ(program.Shown().find('\x1b'), std::string::npos);
}

// 60 beeping keys (Up at the plot), the last 59 typed while the first beeps: 15 of them wait
// and the rest are lost, as in the terminal, so an Esc typed once a place is free leaves the
// plot after 16 words, not 60.
TEST(TextDisplayEnd, KeysTypedWhileItBeepsWaitFifteenAtMost) {
  PseudoTerminal program({"--display=text"});
  ASSERT_TRUE(program.ReadUntilText("(1 o 2) : "));
  program.Type("1\rw\r-1\r1\r");
  ASSERT_TRUE(program.ReadUntilText("ordinata"));
  const std::size_t plotStart = program.Shown().find("ordinata");
  EXPECT_EQ(BeepsOfHeldKeys(program, plotStart, "\x1bOA", "fine della curva", "(S/N) : "), 16u);
  program.Type("\x03");
  EXPECT_EQ(program.Wait(), 130);
}

}  // namespace
}  // namespace traccia::support
