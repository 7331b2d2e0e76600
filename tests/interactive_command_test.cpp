// SPDX-License-Identifier: GPL-2.0-or-later
// traccia without a command: the choice of display, and its errors when there is nothing to
// show the program on. Run here with files for standard input and output, so never a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"

namespace traccia {
namespace {

// Runs the real program where it has no screen and compares its exit status and its exact error
// text. Status 1 means a valid choice of display that cannot be opened, and status 2 a malformed
// option. The table cases go through RunWithoutScreen, so that the desktop session or settings of
// whoever runs the tests cannot change the outcome.
support::ProgramRun RunWithoutScreen(const std::vector<std::string>& args) {
  support::RunOptions options;
  options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "TRACCIA_DISPLAY", "TRACCIA_GRAPHICS"};
  return support::RunTraccia(args, options);
}

TEST(InteractiveCommand, NothingToShowTheProgramOnIsOneLineAndStatus1) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{}, "traccia: cannot open the graphics screen: no terminal and no graphical display\n"},
      {{"--display=auto"}, "traccia: cannot open the graphics screen: no terminal and no graphical display\n"},
      {{"--display=terminal"}, "traccia: --display=terminal needs a terminal on standard input and output\n"},
      {{"--display=window"},
       "traccia: cannot open the graphics screen: no X or Wayland display (DISPLAY and WAYLAND_DISPLAY are not set)\n"},
  };
  // The cases have no names, so the expected message is what tells them apart when a status is
  // wrong.
  for (const auto& c : cases) {
    const support::ProgramRun run = RunWithoutScreen(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(InteractiveCommand, MalformedDisplayOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--display=tv"}, "traccia: unknown display 'tv': use auto, terminal, window or text\n"},
      {{"--graphics=braille"}, "traccia: unknown graphics 'braille': use kitty, sixel, iterm2, symbols or ascii\n"},
      {{"--scale", "0"}, "traccia: --scale must be a whole number from 1 to 16\n"},
      {{"--scale=2x"}, "traccia: --scale must be a whole number from 1 to 16\n"},
      {{"--display=window", "extra"}, "traccia: unknown command 'extra'\nTry 'traccia --help' for more information.\n"},
      {{"--display"}, "traccia: option '--display' needs a value\nTry 'traccia --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    const support::ProgramRun run = RunWithoutScreen(c.args);
    // The status is 2 even for --display=window with a stray word: the command line is refused
    // before the lack of a display is reported.
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  // This calls RunTraccia directly, since RunWithoutScreen lists TRACCIA_DISPLAY among the
  // variables to unset. A bad value in the variable must give the same text as --display=tv.
  support::RunOptions fromEnvironment;
  fromEnvironment.environment = {"TRACCIA_DISPLAY=tv"};
  EXPECT_EQ(support::RunTraccia({}, fromEnvironment).err, "traccia: unknown display 'tv': use auto, terminal, window or text\n");
}

}  // namespace
}  // namespace traccia
