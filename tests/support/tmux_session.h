// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A real terminal for the end-to-end tests: a tmux server on a socket of its own, one window
// running a shell command, driven by send-keys and read by capture-pane. Everything waits
// for what it expects, with a generous limit, and the server goes when the session does.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"

namespace traccia::support {

// Runs a shell command and gives what it printed on standard output.
inline std::string CommandOutput(const std::string& command, int* status = nullptr) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    const int result = pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }
  return output;
}

// A command's output up to its first line break: a window id, a program's name.
inline std::string FirstLine(const std::string& output) { return output.substr(0, output.find('\n')); }

// Polls until done() holds, for at most limit; true if it did.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The flags of the terminal's normal mode (lines, echo, signals, output) that `stty -a`, as
// shown on screen, does not show; "" when it shows them all.
inline std::string MissingSaneFlags(const std::string& screen) {
  const std::size_t at = screen.find("speed ");
  if (at == std::string::npos) return "no stty output";
  std::vector<std::string> words;
  std::istringstream in(screen.substr(at));
  for (std::string word; in >> word;) words.push_back(word);
  std::string missing;
  for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost", "ixon", "iexten"}) {
    if (std::find(words.begin(), words.end(), flag) == words.end()) missing += std::string(missing.empty() ? "" : " ") + flag;
  }
  return missing;
}

class TmuxSession {
 public:
  // Starts `command` in a detached window of columns x rows, with a UTF-8 locale.
  TmuxSession(const std::string& command, int columns, int rows) {
    static std::atomic<int> sessions{0};
    socket_ = "traccia-test-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
    Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
         " -e LANG=C.UTF-8 -e LC_ALL= " + ShellQuoted(command));
  }
  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(const std::string& arguments, int* status = nullptr) const {
    return CommandOutput("tmux -L " + socket_ + " " + arguments + " 2>/dev/null", status);
  }
  // tmux key names (Enter, Escape, Left, BSpace, C-c) or, literal, text to type.
  void Keys(const std::string& names) const { Tmux("send-keys " + names); }
  void Type(const std::string& text) const { Tmux("send-keys -l -- " + ShellQuoted(text)); }
  // The visible screen; with history, the lines scrolled off above it too.
  std::string Screen(bool history = false) const { return Tmux(std::string("capture-pane -p") + (history ? " -S -200" : "")); }
  std::string ColouredScreen() const { return Tmux("capture-pane -p -e"); }
  // The name of the program that has the terminal now: the shell once a job has stopped or ended.
  std::string ForegroundCommand() const { return FirstLine(Tmux("display-message -p '#{pane_current_command}'")); }
  void Resize(int columns, int rows) const {
    Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

 private:
  std::string socket_;
};

}  // namespace traccia::support
