// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal program under the faults of a real line: signals while it starts, answers that
// come late, a burst of keys, a terminal that stops reading. Each ends with the terminal in its
// normal mode and the status of what ended it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/pseudo_terminal.h"

namespace traccia::support {
namespace {

// The primary device attributes query, the last the program sends while it starts.
constexpr const char* kLastQuery = "\x1b[c";

// A signal, or Ctrl-C typed, while the terminal is being asked what it is (for 200 ms, since
// this one never answers), ends the program with its status and the terminal's modes restored.
TEST(TerminalFaults, SignalsWhileTheTerminalIsAskedLeaveItsModes) {
  const struct {
    int signal;  // 0: Ctrl-C typed
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}, {0, 130}};
  for (const auto& c : cases) {
    for (int delayMs : {20, 80, 140, 200}) {
      SCOPED_TRACE("signal " + std::to_string(c.signal) + " at " + std::to_string(delayMs) + " ms");
      PseudoTerminal terminal({});
      ASSERT_TRUE(terminal.Started());
      ASSERT_TRUE(terminal.ReadUntilText(kLastQuery)) << terminal.Shown();
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));  // the moment is the test
      if (c.signal != 0) {
        kill(terminal.Pid(), c.signal);
      } else {
        terminal.Type("\x03");
      }
      EXPECT_EQ(terminal.Wait(), c.status);
      EXPECT_TRUE(SaneModes(terminal.Modes()));
    }
  }
}

// A slow link brings the answers after the program has stopped waiting for them: they are
// dropped, and what is typed after them is taken as it was typed.
TEST(TerminalFaults, AnswersThatComeLateAreNeverTyped) {
  PseudoTerminal terminal({});
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.ReadUntilText(kLastQuery)) << terminal.Shown();
  std::this_thread::sleep_for(std::chrono::milliseconds(350));  // the lateness is the test
  terminal.Type("\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[4;400;640t\x1b[?1;0;1024S\x1b[?62;4;22c");
  ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni")) << terminal.Shown();
  terminal.Type("1\r");
  EXPECT_TRUE(terminal.ReadUntilText("Introduci l'espressione 1")) << terminal.Shown();
  kill(terminal.Pid(), SIGTERM);
  EXPECT_EQ(terminal.Wait(), 143);
  EXPECT_TRUE(SaneModes(terminal.Modes()));
}

// 2,000 arrow keys written at once at the plot, in every way the terminal shows it: every key
// is taken (the crosshair ends where they lead it), and frames are skipped while keys wait.
// With no sound device the beep is the terminal's bell.
TEST(TerminalFaults, AKeyBurstIsTakenWholeInFewFrames) {
  std::string burst;
  for (int i = 0; i < 1000; ++i) burst += "\x1b[D\x1b[C";
  // Then to sample 0 and one step beyond, which beeps: one key lost, and it beeps twice or not.
  for (int i = 0; i < 101; ++i) burst += "\x1b[D";
  const struct {
    const char* graphics;
    const char* plotShown;  // what only the plot writes
  } cases[] = {{"kitty", "\x1b_G"}, {"sixel", "\x1bP"}, {"iterm2", "\x1b]1337;"}, {"symbols", "ascissa"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphics);
    PseudoTerminal terminal({"--display=terminal", std::string("--graphics=") + c.graphics},
                            {"SDL_AUDIODRIVER=no-such-driver"}, 80, 25, 8, 16);
    ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni"));
    terminal.Type("1\rw\r-1\r1\r");
    ASSERT_TRUE(terminal.ReadUntilText(c.plotShown));
    const std::size_t plotStart = terminal.Shown().find(c.plotShown);
    terminal.Type(burst);
    terminal.Type("\x1b");
    ASSERT_TRUE(terminal.ReadUntilText("Vuoi cambiare"));
    const std::string plot = terminal.Shown().substr(plotStart, terminal.Shown().find("Vuoi cambiare") - plotStart);
    EXPECT_LE(Count(plot, "\x1b[?2026h"), 100u);
    EXPECT_EQ(Count(plot, "\a"), 1 + Count(plot, "\x1b]1337;"));  // an iTerm2 picture ends with a bell too
    kill(terminal.Pid(), SIGTERM);
    EXPECT_EQ(terminal.Wait(), 143);
  }
}

// 60 beeping keys (Up at the plot), the last 59 typed while the first beeps: 15 of them wait
// and the rest are lost, as in a PC's keyboard buffer, so an Esc typed once a place is free
// leaves the plot after 16 beeps, not 60.
TEST(TerminalFaults, KeysTypedWhileTheProgramBeepsWaitFifteenAtMost) {
  PseudoTerminal terminal({"--display=terminal", "--graphics=symbols"}, {"SDL_AUDIODRIVER=no-such-driver"}, 80, 25,
                          8, 16);
  ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni"));
  terminal.Type("1\rw\r-1\r1\r");
  ASSERT_TRUE(terminal.ReadUntilText("ascissa"));
  const std::size_t plotStart = terminal.Shown().find("ascissa");
  EXPECT_EQ(BeepsOfHeldKeys(terminal, plotStart, "\x1b[A", "\a", "Vuoi cambiare"), 16u);
  kill(terminal.Pid(), SIGTERM);
  EXPECT_EQ(terminal.Wait(), 143);
}

// A terminal that stops reading (a stalled link, a paused terminal) while the plot's pictures
// are written: a signal still ends the program at once, with the terminal's modes given back.
TEST(TerminalFaults, SignalsEndTheProgramWhenTheTerminalStopsReading) {
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    PseudoTerminal terminal({"--display=terminal", "--graphics=kitty"}, {}, 80, 25, 8, 16);
    ASSERT_TRUE(terminal.ReadUntilText("Quante funzioni"));
    terminal.Type("1\rw\r-1\r1\r");
    ASSERT_TRUE(terminal.ReadUntilText("\x1b_G"));
    ASSERT_TRUE(terminal.StallWith("\x1b[D\x1b[C"));
    kill(terminal.Pid(), c.signal);
    EXPECT_EQ(terminal.Wait(std::chrono::seconds(20), false), c.status);
    EXPECT_TRUE(SaneModes(terminal.Modes()));
  }
}

}  // namespace
}  // namespace traccia::support
