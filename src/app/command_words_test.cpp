// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/command_words.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "app/help_text.h"

namespace traccia {
namespace {

// Pins the command table and the texts built from it: usage lines, value errors, help and version.
// The tests with literal cases fix exact strings, while the loops over AllCommands reach a new
// command without a change here. The help tests take their expected lines from UsageLine and
// OptionForm, so a wrong usage line shows up in the literal cases, not there.
TEST(CommandWords, UsageLinesComeFromTheWords) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"", "traccia [--display=auto|terminal|window|text] [--graphics=kitty|sixel|iterm2|symbols|ascii] [--scale N] [--sonify]"},
      {"eval", "traccia eval [--] [TEXT...]"},
      {"sample", "traccia sample EXPR1 [EXPR2] --from LEFT --to RIGHT"},
      {"plot",
       "traccia plot EXPR1 [EXPR2] --from LEFT --to RIGHT [--cursor K] [--scale N] [--paper] [--no-cursor] -o "
       "FILE.png|FILE.svg|FILE.pdf|FILE.wav|- [--duration S]"},
      {"replay", "traccia replay SCRIPT --out DIR [--sonify]"},
  };
  for (const auto& [name, usage] : cases) {
    // FindCommand gives nullptr for an unknown name, so the test has to stop here before the next
    // line dereferences it.
    ASSERT_NE(FindCommand(name), nullptr) << name;
    EXPECT_EQ(UsageLine(*FindCommand(name)), usage);
  }
  // A name must match whole: "evaluate" begins with "eval" but is no command. RunCommandLine
  // relies on the nullptr to leave such a word to the program.
  EXPECT_EQ(FindCommand("evaluate"), nullptr);
}

// Each name means one option wherever it is given, and every option can be read and shown.
TEST(CommandWords, OptionsAreWellFormed) {
  for (const CommandWords& command : AllCommands()) {
    SCOPED_TRACE(std::string(command.name));
    // A new set for each command, filled from its own options and the standard ones: two commands
    // may both have --scale, but none may reuse a standard name or alias.
    std::set<std::string_view> names;
    for (std::span<const OptionWord> options : {command.options, StandardOptions()}) {
      for (const OptionWord& option : options) {
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        if (!option.alias.empty()) {
          EXPECT_TRUE(names.insert(option.alias).second) << option.alias;
        }
        // A name is either long ("--scale") or a dash and one character ("-o").
        EXPECT_TRUE(option.name.starts_with("--") || option.name.size() == 2) << option.name;
        EXPECT_FALSE(option.help.empty()) << option.name;
        // RunCommandLine reports a missing required option with its value word, as in "missing
        // --from LEFT".
        EXPECT_TRUE(!option.required || option.TakesValue()) << option.name;
        // With most below least there is no range to keep; an option with a range, such as
        // --cursor K from 0 to 200, needs a word for its value.
        EXPECT_TRUE(option.most < option.least || !option.value.empty()) << option.name;
      }
    }
    EXPECT_NE(command.run, nullptr);
    EXPECT_FALSE(command.summary.empty());
  }
  // RunCommandLine starts from the first entry when no command is named, and the help test below
  // skips it by position.
  EXPECT_EQ(AllCommands().front().name, "");
}

TEST(CommandWords, OptionValuesAreChecked) {
  const CommandWords& program = *FindCommand("");
  const CommandWords& plot = *FindCommand("plot");
  // The numbers sit on both sides of each limit (0 and 1, 16 and 17, 200 and 201). "2x" and " 2"
  // show that the whole text must be the number, and 99999999999, too large for 32 bits, must be
  // refused rather than wrap into range.
  const struct {
    const CommandWords& command;
    std::string_view option, value;
    std::string error;  // "" for a value taken
  } cases[] = {
      {program, "--display", "window", ""},
      {program, "--display", "tv", "unknown display 'tv': use auto, terminal, window or text"},
      {program, "--display", "", "unknown display '': use auto, terminal, window or text"},
      {program, "--graphics", "symbols", ""},
      {program, "--graphics", "ascii", ""},
      {program, "--graphics", "braille", "unknown graphics 'braille': use kitty, sixel, iterm2, symbols or ascii"},
      {program, "--scale", "1", ""},
      {program, "--scale", "16", ""},
      {program, "--scale", "0", "--scale must be a whole number from 1 to 16"},
      {program, "--scale", "17", "--scale must be a whole number from 1 to 16"},
      {program, "--scale", "2x", "--scale must be a whole number from 1 to 16"},
      {program, "--scale", " 2", "--scale must be a whole number from 1 to 16"},
      {program, "--scale", "99999999999", "--scale must be a whole number from 1 to 16"},
      {plot, "--cursor", "0", ""},
      {plot, "--cursor", "200", ""},
      {plot, "--cursor", "201", "--cursor must be a whole number from 0 to 200"},
      {plot, "--cursor", "-1", "--cursor must be a whole number from 0 to 200"},
      {plot, "--from", "anything", ""},
  };
  for (const auto& c : cases) {
    const OptionWord* option = FindOption(c.command.options, c.option);
    ASSERT_NE(option, nullptr) << c.option;
    // Empty for each case, so the last comparison also shows that an accepted value leaves no
    // error text.
    std::string error;
    EXPECT_EQ(CheckOptionValue(*option, c.value, &error), c.error.empty()) << c.option << " " << c.value;
    EXPECT_EQ(error, c.error);
  }
}

// help2man reads the option lines as "  -h, --help  text" and "      --version  text", and the
// text on the next line when the option is long; lines stay within 80 columns.
// The help with its usage lines joined where they were broken to fit.
std::string Unbroken(const std::string& help) { return std::regex_replace(help, std::regex("\n {11}(?! )"), " "); }

TEST(HelpText, ListsEveryOptionInTheGnuForm) {
  for (const CommandWords& command : AllCommands()) {
    const std::string help = HelpText(command);
    SCOPED_TRACE(help);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(Unbroken(help).rfind("Usage: " + UsageLine(command) + "\n", 0), 0u);
    std::istringstream lines(help);
    std::set<std::string> listed;
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80u) << line;
      if (line.starts_with("  -") || line.starts_with("      --")) {
        // The search for two spaces starts at the first dash, past the indent: "  -h, --help
        // text" gives "  -h, --help". A long form alone on its line has no such gap, and the whole
        // line is taken.
        listed.insert(line.substr(0, line.find("  ", line.find('-'))));
      }
    }
    for (std::span<const OptionWord> options : {command.options, StandardOptions()}) {
      for (const OptionWord& option : options) {
        // HelpText lists --version for the program alone.
        if (option.name == "--version" && !command.name.empty()) continue;
        const std::string form = OptionForm(option);
        // A long option without an alias is indented by six spaces, to line up with those after
        // "-h, "; a short one alone by two.
        const std::string expected = !option.alias.empty() ? "  " + std::string(option.alias) + ", " + form
                                     : form.starts_with("--") ? "      " + form
                                                              : "  " + form;
        EXPECT_TRUE(listed.contains(expected)) << expected;
      }
    }
    EXPECT_NE(help.find("\nReport bugs "), std::string::npos);
  }
  const std::string program = Unbroken(HelpText(*FindCommand("")));
  for (const CommandWords& command : AllCommands().subspan(1)) {
    // The line ends on both sides make the match a whole line, so extra words after the usage
    // would fail.
    EXPECT_NE(program.find("\n  or:  " + UsageLine(command) + "\n"), std::string::npos) << command.name;
    EXPECT_NE(program.find("\n  " + std::string(command.name) + " "), std::string::npos) << command.name;
  }
}

TEST(HelpText, VersionInTheGnuForm) {
  // Compared whole, so a change to the wording of VersionText has to be made here too.
  EXPECT_EQ(VersionText(),
            "traccia " TRACCIA_VERSION
            "\nCopyright (C) 2026 traccia developers\n"
            "License GPLv2: GNU GPL version 2 <https://gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
            "The sources are under version 2 or later; the console fonts built in, version 2 only.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace
}  // namespace traccia
