// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The real program on a pseudo-terminal of its own that never answers a query: what it writes
// to the terminal is kept whole, byte for byte, and its standard error apart.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace traccia::support {

class PtyProgram {
 public:
  // environment: NAME=value to set, a bare NAME to unset; the rest is the test's own.
  PtyProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment, int columns = 80,
             int rows = 25, int cellWidth = 0, int cellHeight = 0) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
    size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
    int slave = -1;
    int errors[2];
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0 || pipe(errors) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDOUT_FILENO);
      dup2(errors[1], STDERR_FILENO);
      close(master_);
      close(slave);
      close(errors[0]);
      close(errors[1]);
      for (const std::string& variable : environment) {
        const std::size_t equals = variable.find('=');
        if (equals == std::string::npos) {
          unsetenv(variable.c_str());
        } else {
          setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
      }
      std::vector<char*> argv{const_cast<char*>(TRACCIA_BINARY)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(TRACCIA_BINARY, argv.data());
      _exit(127);
    }
    close(slave);
    close(errors[1]);
    errors_ = errors[0];
    fcntl(errors_, F_SETFL, O_NONBLOCK);
  }
  ~PtyProgram() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);  // a test that failed half way: the program it started, by its id
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (errors_ >= 0) close(errors_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Reads what the program writes until done(all of it so far) holds; false after a minute
  // or once the program has closed the terminal.
  bool ReadUntil(const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done(output_)) {
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(1000)) return false;
    }
    return true;
  }
  bool ReadUntilText(const std::string& text, std::size_t from = 0) {
    return ReadUntil([&](const std::string& all) { return all.find(text, from) != std::string::npos; });
  }

  void Type(const std::string& keys) const {
    if (write(master_, keys.data(), keys.size()) != ssize_t(keys.size())) std::abort();
  }

  // Waits for the program's end, reading all it writes meanwhile; its exit status, -1 if a
  // signal ended it.
  int Wait() {
    while (ReadSome(100)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    while (ReadSome(0)) {
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char bytes[4096];
    for (ssize_t count; (count = read(errors_, bytes, sizeof bytes)) > 0;) errors_text_.append(bytes, std::size_t(count));
    return status_;
  }

  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_text_; }

 private:
  bool ReadSome(int timeoutMs) {
    pollfd watched{master_, POLLIN, 0};
    if (poll(&watched, 1, timeoutMs) <= 0) {
      if (timeoutMs == 0) return false;
      siginfo_t info{};  // still running: go on waiting (WNOWAIT leaves the status to Wait)
      return waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    char bytes[65536];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count <= 0) return false;  // EIO: the terminal has no writer left
    output_.append(bytes, std::size_t(count));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int errors_ = -1;
  int status_ = -1;
  std::string output_;
  std::string errors_text_;
};

}  // namespace traccia::support
