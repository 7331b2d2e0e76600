// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/write_all.h"
#include "presenters/terminal/signal_pipe.h"

extern char** environ;

namespace traccia {

namespace {

constexpr int kAnswerLimitMs = 200;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

TerminalEnvironment ReadEnvironment() {
  TerminalEnvironment environment;
  environment.term = Variable("TERM");
  environment.termProgram = Variable("TERM_PROGRAM");
  environment.lcTerminal = Variable("LC_TERMINAL");
  environment.kittyWindow = !Variable("KITTY_WINDOW_ID").empty();
  environment.insideTmux = !Variable("TMUX").empty();
  return environment;
}

// tmux passes a wrapped sequence on only with allow-passthrough on; it is turned on for this
// pane. False where tmux refuses (older than 3.3, or not reachable).
bool TurnOnTmuxPassthrough() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("tmux"), const_cast<char*>("set-option"), const_cast<char*>("-p"),
                  const_cast<char*>("allow-passthrough"), const_cast<char*>("on"), nullptr};
  pid_t child = 0;
  const bool started = posix_spawnp(&child, "tmux", &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sends the queries and reads the answers until the device attributes come, time is up or a
// signal asks the program to end. The terminal's modes are given back on every way out: the
// signals are caught (CatchTerminalSignals) before they are changed.
TerminalAnswers AskTerminal(std::string* typedAhead) {
  TerminalAnswers answers;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return answers;
  termios quiet = saved;
  quiet.c_lflag &= ~tcflag_t(ICANON | ECHO);
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  std::string received;
  std::size_t consumed = 0;
  if (WriteAll(STDOUT_FILENO, TerminalQueries())) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerLimitMs);
    while (!answers.attributesAnswered) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalDescriptor(), POLLIN, 0}};
      if (poll(watched, 2, int(left.count())) <= 0) continue;
      if ((watched[1].revents & POLLIN) && PeekSignals().Ending()) break;
      if (!(watched[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char bytes[512];
      const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
      if (count <= 0) break;
      received.append(bytes, std::size_t(count));
      std::string keys;
      answers = ReadAnswers(received, &keys, &consumed);
    }
  }
  std::string keys;
  ReadAnswers(received, &keys, &consumed);
  *typedAhead = keys + received.substr(consumed);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return answers;
}

}  // namespace

TerminalGeometry WindowGeometry() {
  TerminalGeometry geometry;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return geometry;
  geometry.columns = size.ws_col;
  geometry.rows = size.ws_row;
  CellSizeFromWindow(size.ws_xpixel, size.ws_ypixel, size.ws_col, size.ws_row, &geometry.cellWidth,
                     &geometry.cellHeight);
  return geometry;
}

TerminalProbe ProbeTerminal(std::optional<Graphics> forced) {
  TerminalProbe probe;
  probe.geometry = WindowGeometry();
  const TerminalEnvironment environment = ReadEnvironment();
  const bool pictureTerminalAround = PlanFromEnvironment({environment.term, environment.termProgram,
                                                          environment.lcTerminal, environment.kittyWindow, false},
                                                         false)
                                         .has_value();
  const bool passthrough = environment.insideTmux && (pictureTerminalAround || (forced && *forced != Graphics::kSymbols)) &&
                           TurnOnTmuxPassthrough();
  std::optional<GraphicsPlan> plan;
  if (forced) {
    plan = GraphicsPlan{*forced, passthrough && *forced != Graphics::kSymbols};
  } else {
    plan = PlanFromEnvironment(environment, passthrough);
  }
  const bool cellSizeNeeded = probe.geometry.cellWidth == 0 && (!plan || plan->graphics != Graphics::kSymbols);
  if (plan && !cellSizeNeeded) {
    probe.plan = *plan;
    return probe;
  }
  const TerminalAnswers answers = AskTerminal(&probe.typedAhead);
  probe.plan = plan ? *plan : PlanFromAnswers(answers);
  if (probe.geometry.cellWidth == 0) {
    if (answers.cellWidth > 0) {
      CellSizeFromWindow(answers.cellWidth * probe.geometry.columns, answers.cellHeight * probe.geometry.rows,
                         probe.geometry.columns, probe.geometry.rows, &probe.geometry.cellWidth,
                         &probe.geometry.cellHeight);
    } else {
      CellSizeFromWindow(answers.windowWidth, answers.windowHeight, probe.geometry.columns, probe.geometry.rows,
                         &probe.geometry.cellWidth, &probe.geometry.cellHeight);
    }
  }
  return probe;
}

}  // namespace traccia
