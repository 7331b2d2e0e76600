// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal going away while the program waits for a key (its pseudo-terminal closed, with
// no hang-up signal, as when the program is not the terminal's controlling process) ends it
// with status 3, as the end of input does.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

TEST(TerminalInputEnd, AClosedTerminalEndsWithStatus3) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();  // a session of its own, in which the terminal is not the controlling one
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(master);
    close(slave);
    setenv("TERM", "xterm-256color", 1);
    execl(TRACCIA_BINARY, TRACCIA_BINARY, "--display=terminal", "--graphics=symbols", nullptr);
    _exit(127);
  }
  close(slave);
  // Waits for the first question, then closes the terminal.
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (shown.find("Quante funzioni") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd watched{master, POLLIN, 0};
    if (poll(&watched, 1, 1000) <= 0) continue;
    char bytes[4096];
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) break;
    shown.append(bytes, std::size_t(count));
  }
  EXPECT_NE(shown.find("Quante funzioni"), std::string::npos);
  close(master);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
