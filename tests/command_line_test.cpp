// SPDX-License-Identifier: GPL-2.0-or-later
// The command line as GNU programs read it: --help and --version wherever they are, one form
// for a word the program does not know, and the status of a malformed line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"

namespace traccia {
namespace {

using support::ProgramRun;
using support::RunTraccia;

std::string Joined(const std::vector<std::string>& args) {
  std::string line = "traccia";
  for (const std::string& arg : args) line += " " + arg;
  return line;
}

TEST(CommandLine, HelpAndVersionAnywhere) {
  const struct {
    std::vector<std::string> args;
    std::string out;  // how standard output begins
  } cases[] = {
      {{"--display=terminal", "--help"}, "Usage: traccia [--display="},
      {{"--scale", "2", "-h"}, "Usage: traccia [--display="},
      {{"--graphics=kitty", "--bogus-later", "--help"}, ""},  // the mistake comes first
      {{"--help", "--bogus-later"}, "Usage: traccia [--display="},
      {{"plot", "sin(w)", "--from", "-3", "--help"}, "Usage: traccia plot EXPR1"},
      {{"sample", "--to", "1", "-h", "w"}, "Usage: traccia sample EXPR1"},
      {{"replay", "keys", "--help", "--out"}, "Usage: traccia replay SCRIPT"},
      {{"eval", "1+1", "--help"}, "Usage: traccia eval "},
      {{"--display=window", "--version"}, "traccia " TRACCIA_VERSION "\nCopyright"},
      {{"sample", "w", "--version", "--from"}, "traccia " TRACCIA_VERSION "\nCopyright"},
      {{"replay", "--version"}, "traccia " TRACCIA_VERSION "\nCopyright"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ProgramRun run = RunTraccia(c.args);
    if (c.out.empty()) {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
  // The value of an option is the next word, whatever it is; after "--", a word like any other.
  const ProgramRun value = RunTraccia({"sample", "w", "--from", "--help", "--to", "1"});
  EXPECT_EQ(value.err, "traccia: --from '--help' is not a number\n");
  EXPECT_EQ(RunTraccia({"eval", "--", "--version"}).out, "0 true false unknown name 'VERSION' at character 3\n");
}

TEST(CommandLine, UnknownOptionIsOneFormWhereverItIs) {
  const struct {
    std::vector<std::string> args;
    std::string command;  // whose --help the second line names
  } cases[] = {
      {{"--bogus"}, ""},
      {{"--display=terminal", "--bogus"}, ""},
      {{"--bogus", "--display=terminal"}, ""},
      {{"eval", "--bogus", "1"}, "eval "},
      {{"sample", "w", "--from", "1", "--to", "2", "--bogus"}, "sample "},
      {{"plot", "--bogus", "w", "--from", "1", "--to", "2", "-o", "x.png"}, "plot "},
      {{"replay", "keys", "--bogus", "--out", "out"}, "replay "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ProgramRun run = RunTraccia(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "traccia: unknown option '--bogus'\nTry 'traccia " + c.command + "--help' for more information.\n");
  }
  const ProgramRun withValue = RunTraccia({"plot", "--bogus=3"});
  EXPECT_EQ(withValue.err, "traccia: unknown option '--bogus=3'\nTry 'traccia plot --help' for more information.\n");
  const ProgramRun helpWithValue = RunTraccia({"--help=all"});
  EXPECT_EQ(helpWithValue.err, "traccia: option '--help' takes no value\nTry 'traccia --help' for more information.\n");
  EXPECT_EQ(helpWithValue.status, 2);
}

// A message stays one line whatever the words it quotes hold: a line break, a tab or an escape
// sequence typed on the command line is shown escaped, never sent to the terminal as it is.
TEST(CommandLine, AMessageIsOneLineWhateverTheWordsItQuotes) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--bo\ngus"}, "traccia: unknown option '--bo\\ngus'\nTry 'traccia --help' for more information.\n"},
      {{"sample", "w", "--from", "1\n2", "--to", "3"}, "traccia: --from '1\\n2' is not a number\n"},
      {{"sample", "w", "--from", "\x1b]0;title\a\t", "--to", "3"},
       "traccia: --from '\\x1b]0;title\\x07\\t' is not a number\n"},
      {{"nonsense\r"}, "traccia: unknown command 'nonsense\\r'\nTry 'traccia --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ProgramRun run = RunTraccia(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
  }
}

// --help names every option of the command in the form help2man reads, and where faults go.
TEST(CommandLine, HelpListsEveryOptionInTheGnuForm) {
  const struct {
    std::string command;
    std::vector<std::string> lines;  // how some lines begin
  } cases[] = {
      {"", {"      --display=auto|terminal|window|text", "      --graphics=kitty|sixel|iterm2|symbols|ascii",
            "      --scale=N ", "      --sonify ", "  -h, --help ", "      --version ", "  eval ", "  sample ", "  plot ",
            "  replay "}},
      {"sample", {"      --from=LEFT ", "      --to=RIGHT ", "  -h, --help "}},
      {"plot",
       {"      --from=LEFT ", "      --to=RIGHT ", "      --cursor=K ", "      --scale=N ", "      --paper ",
        "      --no-cursor ", "  -o FILE.png|FILE.svg|FILE.pdf|FILE.wav|-\n", "      --duration=S ", "  -h, --help "}},
      {"replay", {"      --out=DIR ", "      --sonify ", "  -h, --help "}},
      {"eval", {"  -h, --help "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const ProgramRun run = RunTraccia(c.command.empty() ? std::vector<std::string>{"--help"}
                                                        : std::vector<std::string>{c.command, "--help"});
    ASSERT_EQ(run.status, 0);
    for (const std::string& line : c.lines) EXPECT_NE(run.out.find("\n" + line), std::string::npos) << line;
    EXPECT_NE(run.out.find("\nReport bugs "), std::string::npos);
    EXPECT_EQ(run.out.find("http"), std::string::npos) << "a fault is reported to no web host";
  }
}

}  // namespace
}  // namespace traccia
