// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/protocol_choice.h"

#include <gtest/gtest.h>

#include "presenters/terminal/picture_streams.h"

namespace traccia {
namespace {

TEST(ProtocolChoice, AnswersAreReadAndTypedKeysKeptInOrder) {
  struct Case {
    const char* bytes;
    bool answered, sixel, kitty;
    int cellWidth, cellHeight, windowWidth;
    const char* keys;
    int consumed;  // -1: all of it
    bool pixelMouse = false;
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
      // The mouse's pixel reports: known as set, reset or always set; unknown, always reset.
      {"\x1b[?1016;2$y\x1b[?62;4c", true, true, false, 0, 0, 0, "", -1, true},
      {"\x1b[?1016;1$y\x1b[?1;2c", true, false, false, 0, 0, 0, "", -1, true},
      {"\x1b[?1016;3$y\x1b[?1;2c", true, false, false, 0, 0, 0, "", -1, true},
      {"\x1b[?1016;0$y\x1b[?1;2c", true, false, false, 0, 0, 0, "", -1, false},
      {"\x1b[?1016;4$y\x1b[?1;2c", true, false, false, 0, 0, 0, "", -1, false},
      {"\x1b[?1006;1$y\x1b[?1;2c", true, false, false, 0, 0, 0, "", -1, false},   // another mode
      {"\x1b[?1016$y\x1b[?1;2c", true, false, false, 0, 0, 0, "", -1, false},     // no state
      {"a\x1b[?1016;2$", false, false, false, 0, 0, 0, "a", 1},                    // still coming
      {"\x1b[?1016;2$x", false, false, false, 0, 0, 0, "\x1b[?1016;2$x", -1},      // no report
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
    EXPECT_EQ(answers.pixelMouse, c.pixelMouse);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(consumed, c.consumed < 0 ? std::string(c.bytes).size() : std::size_t(c.consumed));
  }
}

TEST(ProtocolChoice, TheEnvironmentDecidesWhereItCan) {
  struct Case {
    TerminalEnvironment environment;
    bool passthrough;
    std::optional<PictureProtocol> graphics;  // nullopt: ask the terminal
    bool throughTmux;
  } cases[] = {
      {{"xterm-kitty", "", "", true, false}, false, PictureProtocol::kKitty, false},
      {{"xterm-256color", "", "", true, false}, false, PictureProtocol::kKitty, false},
      {{"xterm-256color", "iTerm.app", "iTerm2", false, false}, false, PictureProtocol::kIterm2, false},
      {{"xterm-256color", "WezTerm", "", false, false}, false, PictureProtocol::kIterm2, false},
      {{"xterm", "", "", false, false}, false, std::nullopt, false},          // TERM says little
      {{"tmux-256color", "tmux", "", true, true}, true, PictureProtocol::kKitty, true},
      {{"tmux-256color", "tmux", "", true, true}, false, std::nullopt, false},  // no passthrough
      {{"screen", "tmux", "iTerm2", false, true}, true, PictureProtocol::kIterm2, true},
      {{"screen", "tmux", "", false, true}, true, std::nullopt, false},
      {{"screen", "", "", true, false, true}, false, PictureProtocol::kSymbols, false},  // GNU screen in kitty
      {{"screen", "tmux", "", false, true, true}, true, std::nullopt, false},    // tmux inside screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment.term + " " + c.environment.termProgram);
    const std::optional<ProtocolPlan> plan = PlanFromEnvironment(c.environment, c.passthrough);
    ASSERT_EQ(plan.has_value(), c.graphics.has_value());
    if (!plan) continue;
    EXPECT_EQ(plan->protocol, *c.graphics);
    EXPECT_EQ(plan->throughTmux, c.throughTmux);
  }
}

// The largest sixel picture, from XTSMGRAPHICS' answers to "read" and "read the largest"
// (Pi 2, status 0).
TEST(ProtocolChoice, TheLargestSixelPicture) {
  const struct {
    const char* bytes;
    int width, height;
    bool complete;
    int areaWidth = 0, areaHeight = 0;  // the current size, the window's
  } cases[] = {
      {"\x1b[?2;0;1000;1000S\x1b[?62;4c", 1000, 1000, true, 1000, 1000},
      {"\x1b[?2;0;600;520S", 600, 520, true, 600, 520},
      // the current size, then the largest
      {"\x1b[?2;0;480;325S\x1b[?2;0;1000;1000S", 1000, 1000, true, 480, 325},
      {"\x1b[?2;0;480;325S\x1b[?2;3;0S", 480, 325, true, 480, 325},
      {"\x1b[?2;3;0S\x1b[?62;4c", 0, 0, true},  // a failure
      {"\x1b[?1;0;256S", 0, 0, true},            // the colour registers
      {"\x1b[?2;0;600", 0, 0, false},             // still coming
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    std::string keys;
    std::size_t consumed = 0;
    const TerminalAnswers answers = ReadAnswers(c.bytes, &keys, &consumed);
    EXPECT_EQ(answers.sixelWidth, c.width);
    EXPECT_EQ(answers.sixelHeight, c.height);
    EXPECT_EQ(answers.sixelAreaWidth, c.areaWidth);
    EXPECT_EQ(answers.sixelAreaHeight, c.areaHeight);
    EXPECT_EQ(keys, "");
    EXPECT_EQ(consumed == std::string(c.bytes).size(), c.complete);
  }
}

// Straight, every query; through tmux, all of them wrapped, so that tmux sees no kitty query
// it would take for the pane's title, but the mouse's mode, asked of tmux, which reports the
// mouse; to a multiplexer, no kitty query at all. The device attributes come last, since their
// answer ends the wait.
TEST(ProtocolChoice, TheQueriesByTheirRoute) {
  const std::string direct = TerminalQueries(QueryRoute::kDirect);
  EXPECT_EQ(direct.rfind("\x1b_Gi=31,", 0), 0u);
  EXPECT_NE(direct.find("\x1b[?2;1;0S"), std::string::npos);
  EXPECT_EQ(direct.substr(direct.size() - 12), "\x1b[?1016$p\x1b[c");
  std::string wrapped = direct;
  wrapped.erase(wrapped.size() - 12, 9);
  EXPECT_EQ(TerminalQueries(QueryRoute::kThroughTmux), "\x1b[?1016$p" + ForTmux(wrapped));
  const std::string multiplexer = TerminalQueries(QueryRoute::kMultiplexer);
  EXPECT_EQ(multiplexer.find("\x1b_"), std::string::npos);
  EXPECT_EQ(multiplexer.substr(multiplexer.size() - 12), "\x1b[?1016$p\x1b[c");
}

TEST(ProtocolChoice, AnswersChooseKittyThenSixelElseSymbols) {
  TerminalAnswers answers;
  EXPECT_EQ(PlanFromAnswers(answers, QueryRoute::kDirect).protocol, PictureProtocol::kSymbols);  // no answer at all
  answers.attributesAnswered = true;
  EXPECT_EQ(PlanFromAnswers(answers, QueryRoute::kThroughTmux).protocol, PictureProtocol::kSymbols);
  EXPECT_FALSE(PlanFromAnswers(answers, QueryRoute::kThroughTmux).throughTmux);
  answers.sixel = true;
  EXPECT_EQ(PlanFromAnswers(answers, QueryRoute::kDirect).protocol, PictureProtocol::kSixel);
  EXPECT_FALSE(PlanFromAnswers(answers, QueryRoute::kDirect).throughTmux);
  // The terminal around tmux answered through the passthrough: the pictures go that way too.
  EXPECT_TRUE(PlanFromAnswers(answers, QueryRoute::kThroughTmux).throughTmux);
  EXPECT_FALSE(PlanFromAnswers(answers, QueryRoute::kMultiplexer).throughTmux);
  answers.kittyGraphics = true;
  EXPECT_EQ(PlanFromAnswers(answers, QueryRoute::kDirect).protocol, PictureProtocol::kKitty);
  for (const char* name : {"kitty", "sixel", "iterm2", "symbols"}) EXPECT_STREQ(ProtocolName(*ProtocolNamed(name)), name);
  EXPECT_EQ(ProtocolNamed("ascii"), PictureProtocol::kSymbols);
  EXPECT_EQ(ProtocolNamed("braille"), std::nullopt);
}

}  // namespace
}  // namespace traccia
