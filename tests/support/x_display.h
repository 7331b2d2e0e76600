// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A display of its own for a test: Xvfb on the first free display number (it says which through
// -displayfd), and programs started on it, all stopped when the test ends, even on failure.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/tmux_session.h"

extern char** environ;

namespace traccia::support {

// A program running in the background, stopped and reaped when this goes.
class BackgroundProcess {
 public:
  BackgroundProcess(std::vector<std::string> argv, const std::vector<std::string>& environment) {
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
    for (const std::string& variable : environment) variables.push_back(variable);
    std::vector<char*> args, envp;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackgroundProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

class XDisplay {
 public:
  // -noreset: a server that resets as its last client goes refuses a client that comes then,
  // and the tests' xdotool calls come and go beside the program they start.
  explicit XDisplay(int width = 1280, int height = 1024) {
    int ends[2];
    if (pipe(ends) != 0) return;
    server_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                                 "-noreset"},
        std::vector<std::string>{});  // the pipe's end is inherited: pipe() does not close it on exec
    close(ends[1]);
    std::string number;
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (!number.empty()) name_ = ":" + number;
  }

  // Empty when Xvfb did not start.
  const std::string& Name() const { return name_; }
  // Stops the server, as a desktop that closes does, before the display itself goes.
  void StopServer() { server_.reset(); }
  std::string Run(const std::string& command, int* status = nullptr) const {
    return CommandOutput("DISPLAY=" + name_ + " " + command + " 2>/dev/null", status);
  }

 private:
  std::unique_ptr<BackgroundProcess> server_;
  std::string name_;
};

}  // namespace traccia::support
