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

}  // namespace
}  // namespace traccia::support
