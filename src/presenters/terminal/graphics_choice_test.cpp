// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/graphics_choice.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// Each row feeds one buffer to ReadAnswers, which splits it into the terminal's replies and the
// keys typed among them. In the row with a and b, ESC [6;16;8t gives a cell 16 high and 8 wide,
// height first, and the keys left over are "ab".
TEST(GraphicsChoice, AnswersAreReadAndTypedKeysKeptInOrder) {
  struct Case {
    const char* bytes;
    // answered follows the ESC [? ... c reply alone, whose parameters are matched as whole
    // numbers: 4 means sixel. kitty needs OK in the graphics reply, so EINVAL leaves it false.
    bool answered, sixel, kitty;
    int cellWidth, cellHeight, windowWidth;
    const char* keys;
    // A reply without its end is left in the buffer: of x and a graphics reply cut short, only the
    // x is consumed.
    int consumed;  // -1: all of it
  } cases[] = {
      {"\x1b[?62;4;6;22c", true, true, false, 0, 0, 0, "", -1},  // xterm as a VT340
      {"\x1b[?1;2c", true, false, false, 0, 0, 0, "", -1},        // tmux, no sixel
      {"\x1b[?64;14c", true, false, false, 0, 0, 0, "", -1},      // 14 is not 4
      {"\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;c", true, false, true, 10, 20, 800, "", -1},
      {"\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62c", true, false, false, 0, 0, 0, "", -1},
      {"a\x1b[6;16;8tb\x1b[?1;2c", true, false, false, 8, 16, 0, "ab", -1},
      {"\x1b[D\x1b[?1;4c", true, true, false, 0, 0, 0, "\x1b[D", -1},  // an arrow typed meanwhile
      {"\x1b[?62;4", false, false, false, 0, 0, 0, "", 0},             // the answer still coming
      {"x\x1b_Gi=31;O", false, false, false, 0, 0, 0, "x", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    std::string keys;
    std::size_t consumed = 0;
    const TerminalAnswers answers = ReadAnswers(c.bytes, &keys, &consumed);
    EXPECT_EQ(answers.attributesAnswered, c.answered);
    EXPECT_EQ(answers.sixel, c.sixel);
    EXPECT_EQ(answers.kittyGraphics, c.kitty);
    EXPECT_EQ(answers.cellWidth, c.cellWidth);
    EXPECT_EQ(answers.cellHeight, c.cellHeight);
    EXPECT_EQ(answers.windowWidth, c.windowWidth);
    // Keys come back as raw bytes, undecoded: the arrow stays ESC [D.
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(consumed, c.consumed < 0 ? std::string(c.bytes).size() : std::size_t(c.consumed));
  }
}

TEST(GraphicsChoice, TheEnvironmentDecidesWhereItCan) {
  struct Case {
    TerminalEnvironment environment;
    // The same tmux environment yields a plan with passthrough and nullopt without it.
    bool passthrough;
    std::optional<Graphics> graphics;  // nullopt: ask the terminal
    // Compared only where a plan is expected, so its value in the nullopt rows has no effect.
    bool throughTmux;
  } cases[] = {
      {{"xterm-kitty", "", "", true, false}, false, Graphics::kKitty, false},
      {{"xterm-256color", "", "", true, false}, false, Graphics::kKitty, false},
      {{"xterm-256color", "iTerm.app", "iTerm2", false, false}, false, Graphics::kIterm2, false},
      {{"xterm-256color", "WezTerm", "", false, false}, false, Graphics::kIterm2, false},
      {{"xterm", "", "", false, false}, false, std::nullopt, false},          // TERM says little
      {{"tmux-256color", "tmux", "", true, true}, true, Graphics::kKitty, true},
      {{"tmux-256color", "tmux", "", true, true}, false, std::nullopt, false},  // no passthrough
      {{"screen", "tmux", "iTerm2", false, true}, true, Graphics::kIterm2, true},
      {{"screen", "tmux", "", false, true}, true, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment.term + " " + c.environment.termProgram);
    const std::optional<GraphicsPlan> plan = PlanFromEnvironment(c.environment, c.passthrough);
    // Fatal on a mismatch, because the lines below dereference both optionals; past it, either
    // both hold a value or neither does.
    ASSERT_EQ(plan.has_value(), c.graphics.has_value());
    if (!plan) continue;
    EXPECT_EQ(plan->graphics, *c.graphics);
    EXPECT_EQ(plan->throughTmux, c.throughTmux);
  }
}

// One answers object gains a flag at each step, so sixel is still set when kitty is added, and the
// last choice proves kitty's precedence.
TEST(GraphicsChoice, AnswersChooseKittyThenSixelElseSymbols) {
  TerminalAnswers answers;
  EXPECT_EQ(PlanFromAnswers(answers).graphics, Graphics::kSymbols);  // no answer at all
  answers.attributesAnswered = true;
  EXPECT_EQ(PlanFromAnswers(answers).graphics, Graphics::kSymbols);
  answers.sixel = true;
  EXPECT_EQ(PlanFromAnswers(answers).graphics, Graphics::kSixel);
  answers.kittyGraphics = true;
  EXPECT_EQ(PlanFromAnswers(answers).graphics, Graphics::kKitty);
  for (const char* name : {"kitty", "sixel", "iterm2", "symbols"}) EXPECT_STREQ(GraphicsName(*GraphicsNamed(name)), name);
  // An unknown name gives nullopt, not a default such as symbols.
  EXPECT_EQ(GraphicsNamed("ascii"), std::nullopt);
}

}  // namespace
}  // namespace traccia
