// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/arguments.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// Checks ParseArguments against two small tables, one of a command's options and one of standard
// options. Parse passes both, so each test gives only the words typed. The first test follows
// well-formed lines, and the other two run tables of cases that compare the error text and the
// flags.
constexpr std::string_view kModes[] = {"a", "b"};
constexpr OptionWord kOptions[] = {
    {.name = "--from", .value = "LEFT"},
    {.name = "--to", .value = "RIGHT"},
    {.name = "-o", .value = "FILE"},
    {.name = "--mode", .choices = kModes},
};
constexpr OptionWord kStandard[] = {{.name = "--help", .alias = "-h"}, {.name = "--version"}};

ParsedArguments Parse(const std::vector<std::string>& args) { return ParseArguments(args, kOptions, kStandard); }

TEST(ParseArguments, OptionsInAnyOrderAndDoubleDashEndsThem) {
  ParsedArguments parsed = Parse({"--from", "-3", "sin(w)", "-o", "x.png", "--to=3", "--", "-w", "--help"});
  // An error would have cut the reading short, so the test ends here instead of comparing
  // half-filled options.
  ASSERT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.help);
  EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"sin(w)", "-w", "--help"}));
  // operator[] adds an empty value for an option that was not read, so a missing one shows up as a
  // failed comparison.
  EXPECT_EQ(parsed.options["--from"], "-3");
  EXPECT_EQ(parsed.options["--to"], "3");
  EXPECT_EQ(parsed.options["-o"], "x.png");
  EXPECT_EQ(Parse({"-"}).positionals, (std::vector<std::string>{"-"}));
  // A value is the next argument whatever it is, even --help.
  parsed = Parse({"--from", "--help"});
  EXPECT_FALSE(parsed.help);
  EXPECT_EQ(parsed.options["--from"], "--help");
}

TEST(ParseArguments, Errors) {
  // "-2^2" begins with '-' and so is looked up as an option; as an expression it would have to
  // follow "--". "--help=x" is refused for its value before help is set.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--from"}, "option '--from' needs a value"},
      {{"-2^2"}, "unknown option '-2^2'"},
      {{"x", "--bogus=3"}, "unknown option '--bogus=3'"},
      {{"--help=x"}, "option '--help' takes no value"},
      {{"--out", "a"}, "unknown option '--out'"},
      {{"-o", "a", "-o", "b"}, "option '-o' given twice"},
      {{"--to", "1", "--to=2"}, "option '--to' given twice"},
      {{"--mode=a", "--mode", "b"}, "option '--mode' given twice"},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = Parse(c.args);
    // The case's first word is printed on failure, to tell which row of the table it was.
    EXPECT_EQ(parsed.error, c.error) << c.args[0];
    EXPECT_FALSE(parsed.help || parsed.version);
  }
}

// As getopt reads them: in order, the first of --help, --version or a mistake settles it.
TEST(ParseArguments, HelpAndVersionAnywhereBeforeAMistake) {
  // In the third row --version ends the reading, so the --help after it leaves help false. In the
  // last, the second --from is refused before its value or --version is reached.
  const struct {
    std::vector<std::string> args;
    bool help, version;
    std::string error;
  } cases[] = {
      {{"x", "--from", "1", "--help"}, true, false, ""},
      {{"-h"}, true, false, ""},
      {{"--to", "1", "--version", "--help"}, false, true, ""},
      {{"--help", "--bogus"}, true, false, ""},
      {{"--bogus", "--help"}, false, false, "unknown option '--bogus'"},
      {{"--from", "1", "--from", "2", "--version"}, false, false, "option '--from' given twice"},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = Parse(c.args);
    EXPECT_EQ(parsed.help, c.help) << c.args[0];
    EXPECT_EQ(parsed.version, c.version) << c.args[0];
    EXPECT_EQ(parsed.error, c.error) << c.args[0];
  }
}

}  // namespace
}  // namespace traccia
