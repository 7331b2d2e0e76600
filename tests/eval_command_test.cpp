// SPDX-License-Identifier: GPL-2.0-or-later
// traccia eval, driven as a user runs it: arguments or standard input in, lines and an exit
// status out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

using traccia::support::ProgramRun;

// Every run in this file goes through here, so a test gives standard input as a plain string,
// empty unless it passes one.
ProgramRun RunTraccia(const std::vector<std::string>& args, const std::string& input = "") {
  traccia::support::RunOptions options;
  options.input = input;
  return traccia::support::RunTraccia(args, options);
}

TEST(EvalCommand, OneLinePerArgument) {
  // A fault does not end the evaluation: in '1/0+5' the quotient counts as 0 and the sum is still
  // 5. Positions count from 1 and name the operator for arithmetic faults, so '(-2)^-1' reports
  // the '^' at 5. The empty argument still gets its line, which keeps lines and arguments paired.
  // With a 40-bit significand the values near 0.1 lie 2^-43 apart; the nearest is about 2.3e-14
  // too high, and the output shows that difference.
  const ProgramRun run = RunTraccia({"eval", "1/0+5", "2)", "2+3*4", "(-2)^-1", "2*PI", "", "1E38*10", "0.1"});
  EXPECT_EQ(run.out,
            "5 false false division by zero at character 2\n"
            "2 true true ')' at character 2\n"
            "14 false true\n"
            "0 false false a negative base to a negative odd power at character 5\n"
            "0 true false unknown name 'PI' at character 3\n"
            "0 false false the text ends where a number, a name or '(' is needed\n"
            "0 false false a result beyond the largest number at character 5\n"
            "0.10000000000002274 false true\n");
  EXPECT_EQ(run.err, "");
  // Faults in the texts are told in the lines on standard output; the status stays 0.
  EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, DoubleDashLetsATextBeginWithMinus) {
  // The sign binds tighter than the power, so '-2^2' is (-2)^2 = 4, and two signs cancel out.
  // '--help' is then two signs and a name, which starts at character 3.
  const ProgramRun run = RunTraccia({"eval", "--", "-2^2", "--1.500E+00", "--help"});
  EXPECT_EQ(run.out, "4 false true\n1.5 false true\n0 true false unknown name 'HELP' at character 3\n");
  EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, StandardInputLinesWithoutTheirCarriageReturn) {
  // An empty line is a text too and gets its own answer, blanks inside a number are skipped, and
  // the last line counts without a line feed.
  const ProgramRun run = RunTraccia({"eval"}, "  2 + 3 \r\nsin(0)\n\n1 000\r\n3#4");
  EXPECT_EQ(run.out, "5 false true\n0 false true\n0 false false the text ends where a number, a name or '(' is needed\n"
                     "1000 false true\n3 true true '#' at character 2\n");
  EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, LongTextFromStandardInput) {
  std::string sum = "1";
  for (int i = 1; i < 50000; ++i) sum += "+1";  // 99,999 characters
  // The parentheses are refused at the 1001st, so nesting is bounded however long the line is,
  // while the flat sum of 50,000 ones is not.
  const ProgramRun run = RunTraccia({"eval"}, sum + "\n" + std::string(100000, '(') + "\n");
  EXPECT_EQ(run.out,
            "50000 false true\n0 true false parentheses and functions nested deeper than 1000 at character 1001\n");
  EXPECT_EQ(run.status, 0);
}

TEST(EvalCommand, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"eval", "-2^2"}, "traccia: unknown option '-2^2'\nTry 'traccia eval --help' for more information.\n"},
      {{"eval", "--precision=3", "1"},
       "traccia: unknown option '--precision=3'\nTry 'traccia eval --help' for more information.\n"},
  };
  // A refused option stops the whole run: the valid text '1' after it prints nothing.
  for (const auto& c : cases) {
    const ProgramRun run = RunTraccia(c.args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 2);
  }
}

TEST(Program, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    const ProgramRun run = RunTraccia({option});
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(run.out.rfind("Usage: traccia", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("traccia eval"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
  const ProgramRun version = RunTraccia({"--version"});
  EXPECT_EQ(version.out.rfind("traccia " TRACCIA_VERSION "\nCopyright (C) ", 0), 0u) << version.out;
  EXPECT_NE(version.out.find("\nLicense GPLv2: GNU GPL version 2 <https://gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
                             "The sources are under version 2 or later; the console fonts built in, version 2 only.\n"),
            std::string::npos) << version.out;
  EXPECT_EQ(version.status, 0);
  // Command names match whole: 'evaluate' is not taken for 'eval'.
  const ProgramRun unknown = RunTraccia({"evaluate", "1"});
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "traccia: unknown command 'evaluate'\nTry 'traccia --help' for more information.\n");
  EXPECT_EQ(unknown.status, 2);
}

TEST(Program, EveryCommandHasItsHelp) {
  for (const char* command : {"eval", "sample", "plot", "replay"}) {
    for (const char* option : {"--help", "-h"}) {
      // The operand 'x' comes first, so the option must be found behind it.
      const ProgramRun run = RunTraccia({command, "x", option});
      EXPECT_EQ(run.out.rfind(std::string("Usage: traccia ") + command, 0), 0u) << run.out;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.status, 0);
    }
  }
  // After "--" it is a text like any other.
  EXPECT_EQ(RunTraccia({"eval", "--", "--help"}).out, "0 true false unknown name 'HELP' at character 3\n");
}

}  // namespace
