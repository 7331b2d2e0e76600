// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "presenters/terminal/signal_pipe.h"
#include "presenters/terminal/terminal_writer.h"

namespace traccia {

namespace {

// One limit for the whole exchange, not for each read: if part of an answer comes after 150 ms,
// the next poll waits at most 50.
constexpr int kAnswerLimitMs = 200;

// A variable that is set but empty counts as unset, so KITTY_WINDOW_ID="" does not make
// kittyWindow true.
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
  environment.insideScreen = !Variable("STY").empty();
  return environment;
}

// Sends the queries and reads the answers until the device attributes come, time is up or a
// signal asks the program to end. The terminal's modes are given back on every way out: the
// signals are caught (CatchTerminalSignals) before they are changed.
TerminalAnswers AskTerminal(QueryRoute route, std::string* typedAhead) {
  TerminalAnswers answers;
  termios saved{};
  // Standard input that is not a terminal is asked nothing: the answers keep their defaults and
  // typedAhead is left as it was.
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return answers;
  termios quiet = saved;
  // The answers end in no newline, so with ICANON they would be held back until Enter, and with
  // ECHO they would appear on the screen. ISIG stays as it was, so Ctrl-C still raises its signal
  // here.
  quiet.c_lflag &= ~tcflag_t(ICANON | ECHO);
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  std::string received;
  std::size_t consumed = 0;
  TerminalWriter writer;
  if (writer.Write(TerminalQueries(route))) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerLimitMs);
    while (!answers.attributesAnswered) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalDescriptor(), POLLIN, 0}};
      // A timeout and an interrupted poll both come back to the check of the time left, which ends
      // the loop.
      if (poll(watched, 2, int(left.count())) <= 0) continue;
      // Only peeked at: the signal stays pending for TerminalPresenter::Open, which takes it and
      // sets the exit status.
      if ((watched[1].revents & POLLIN) && PeekSignals().Ending()) break;
      if (!(watched[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char bytes[512];
      const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
      if (count <= 0) break;
      received.append(bytes, std::size_t(count));
      std::string keys;
      // Everything received so far is read again from its start, since one answer may be split
      // between two reads.
      answers = ReadAnswers(received, &keys, &consumed);
    }
  }
  std::string keys;
  // Run once more for the keys, as those found in the loop went with each pass. Bytes past
  // consumed are kept undecoded, so a key sequence cut off here can be completed by the
  // presenter's later reads.
  ReadAnswers(received, &keys, &consumed);
  *typedAhead = keys + received.substr(consumed);
  // TCSANOW leaves unread input in place; TCSAFLUSH would throw away keys typed since the last
  // read.
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return answers;
}

}  // namespace

TerminalGeometry WindowGeometry() {
  TerminalGeometry geometry;
  winsize size{};
  // A size of zero is treated like a failed call: the default geometry is returned.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return geometry;
  geometry.columns = size.ws_col;
  geometry.rows = size.ws_row;
  CellSizeFromWindow(size.ws_xpixel, size.ws_ypixel, size.ws_col, size.ws_row, &geometry.cellWidth,
                     &geometry.cellHeight);
  return geometry;
}

TerminalProbe ProbeTerminal(std::optional<PictureProtocol> forced) {
  TerminalProbe probe;
  probe.geometry = WindowGeometry();
  const TerminalEnvironment environment = ReadEnvironment();
  // Done before the plan is made, because the plan depends on whether passthrough really came on.
  // Forced symbols never need it.
  if (environment.insideTmux && (!forced || *forced != PictureProtocol::kSymbols)) probe.tmux = TurnOnTmuxPassthrough();
  const bool passthrough = probe.tmux.on;
  std::optional<ProtocolPlan> plan;
  if (forced) {
    plan = ProtocolPlan{*forced, passthrough && *forced != PictureProtocol::kSymbols};
  } else {
    plan = PlanFromEnvironment(environment, passthrough);
  }
  // Symbols can be planned without the cell's size in pixels; any other plan with cellWidth 0 has
  // to ask for it.
  const bool cellSizeNeeded = probe.geometry.cellWidth == 0 && (!plan || plan->protocol != PictureProtocol::kSymbols);
  // A forced protocol the answers can tell is asked about, to say so where it is missing.
  const bool forcedToCheck = forced && (*forced == PictureProtocol::kKitty || *forced == PictureProtocol::kSixel);
  // Nothing to ask, so start-up does not wait. A forced kSixel goes on to the queries even when
  // the cell size is known.
  if (plan && !cellSizeNeeded && !forcedToCheck) {
    probe.plan = *plan;
    if (!probe.plan.throughTmux) GiveBackTmuxPassthrough(&probe.tmux);
    if (probe.plan.protocol == PictureProtocol::kSixel) probe.limit = LargestSixelPicture({}, !Variable("XTERM_VERSION").empty());
    return probe;
  }
  // Inside tmux with passthrough off, the queries take the same route as inside screen.
  const QueryRoute route = passthrough                                                ? QueryRoute::kThroughTmux
                           : environment.insideTmux || environment.insideScreen ? QueryRoute::kMultiplexer
                                                                                     : QueryRoute::kDirect;
  const TerminalAnswers answers = AskTerminal(route, &probe.typedAhead);
  probe.answers = answers;
  // Silence proves nothing: without the device attributes the forced protocol is not reported
  // missing. Either way it remains the plan.
  probe.forcedMissing = forcedToCheck && answers.attributesAnswered &&
                        (*forced == PictureProtocol::kKitty ? !answers.kittyGraphics : !answers.sixel);
  // A plan already made stands, even if the answers suggest another; they may have been wanted for
  // the cell size alone.
  probe.plan = plan ? *plan : PlanFromAnswers(answers, route);
  if (!probe.plan.throughTmux) GiveBackTmuxPassthrough(&probe.tmux);  // not needed after all
  if (probe.plan.protocol == PictureProtocol::kSixel)
    probe.limit = LargestSixelPicture(answers, !Variable("XTERM_VERSION").empty());
  if (probe.geometry.cellWidth == 0) {
    if (answers.cellWidth > 0) {
      // The answer is for one cell, so it is scaled up to a whole window first: 10 pixels by 80
      // columns is passed as 800.
      CellSizeFromWindow(answers.cellWidth * probe.geometry.columns, answers.cellHeight * probe.geometry.rows,
                         probe.geometry.columns, probe.geometry.rows, &probe.geometry.cellWidth,
                         &probe.geometry.cellHeight);
    } else {
      CellSizeFromWindow(answers.windowWidth, answers.windowHeight, probe.geometry.columns, probe.geometry.rows,
                         &probe.geometry.cellWidth, &probe.geometry.cellHeight);
    }
  }
  // Still unknown: the area the terminal said it draws pictures over bounds the picture.
  if (probe.geometry.cellWidth == 0)
    CellSizeFromWindow(answers.sixelAreaWidth, answers.sixelAreaHeight, probe.geometry.columns, probe.geometry.rows,
                       &probe.limit.statedCellWidth, &probe.limit.statedCellHeight);
  return probe;
}

}  // namespace traccia
