// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program on a pseudo-terminal that the test itself is the terminal of: it sees every byte
// the program writes, types what it likes when it likes (or nothing: a terminal that stops
// reading), answers or not, and reads the terminal's modes from its own end of the line.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace traccia::support {

// How often part stands in text, the places not overlapping (a bell, a word said at a beep).
inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class PseudoTerminal {
 public:
  // Starts TRACCIA_BINARY with args as the session leader of a new terminal of columns x rows
  // (cell pixels too, when given), in the test's environment with TERM=xterm-256color and
  // without TMUX, and the variables of environment (NAME=value) added; a bare NAME is unset.
  PseudoTerminal(const std::vector<std::string>& args, const std::vector<std::string>& environment = {},
                 int columns = 80, int rows = 25, int cellWidth = 0, int cellHeight = 0) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
    size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    slave_ = slave;
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDOUT_FILENO);
      dup2(slave, STDERR_FILENO);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("TMUX");
      for (const std::string& variable : environment) {
        if (variable.find('=') == std::string::npos) {
          unsetenv(variable.c_str());
        } else {
          putenv(const_cast<char*>(variable.c_str()));
        }
      }
      std::vector<char*> argv = {const_cast<char*>(TRACCIA_BINARY)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(TRACCIA_BINARY, argv.data());
      _exit(127);
    }
  }
  ~PseudoTerminal() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  int Master() const { return master_; }

  // Reads what the program wrote, for at most ms milliseconds; false once it has closed.
  bool Read(int ms) {
    pollfd watched{master_, POLLIN, 0};
    if (poll(&watched, 1, ms) <= 0) return true;
    char bytes[65536];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count < 0 && errno == EAGAIN) return true;
    if (count <= 0) return false;
    shown_.append(bytes, static_cast<std::size_t>(count));
    return true;
  }
  // Reads until done() holds of what was written, for at most limit; true if it did.
  bool ReadUntil(const std::function<bool(const std::string&)>& done,
                 std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done(shown_)) {
      if (std::chrono::steady_clock::now() > deadline || !Read(100)) return done(shown_);
    }
    return true;
  }
  bool ReadUntilText(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60)) {
    return ReadUntil([&](const std::string& shown) { return shown.find(text) != std::string::npos; }, limit);
  }
  const std::string& Shown() const { return shown_; }

  // Writes all of bytes as typed, as fast as the line takes them, reading what the program
  // writes meanwhile so that neither side waits for the other.
  void Type(const std::string& bytes) {
    std::size_t done = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (done < bytes.size() && std::chrono::steady_clock::now() < deadline) {
      const ssize_t count = write(master_, bytes.data() + done, bytes.size() - done);
      if (count > 0) {
        done += static_cast<std::size_t>(count);
      } else if (count < 0 && errno != EAGAIN) {
        break;
      } else {
        pollfd watched{master_, POLLIN | POLLOUT, 0};
        poll(&watched, 1, 100);
        if ((watched.revents & POLLIN) && !Read(0)) break;
      }
    }
  }

  // Stops reading and types key again and again until the program can write no more: what it
  // wrote and the terminal has not read stays the same for a while. False if it never does.
  bool StallWith(const std::string& key) {
    int last = -1, still = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      [[maybe_unused]] const ssize_t typed = write(master_, key.data(), key.size());
      pollfd none{-1, 0, 0};
      poll(&none, 1, 50);
      int unread = 0;
      ioctl(master_, FIONREAD, &unread);
      still = unread == last && unread > 0 ? still + 1 : 0;
      last = unread;
      if (still >= 10) return true;
    }
    return false;
  }

  // The terminal's modes now, as the program left them.
  termios Modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
  }

  // Waits for the program to end, reading (and so draining) the terminal meanwhile unless
  // drain is false; its exit status, 128 + the signal that killed it, or -1 past the limit.
  int Wait(std::chrono::seconds limit = std::chrono::seconds(60), bool drain = true) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (status_ < 0 && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (!drain || !Read(10)) usleep(10000);
    }
    if (drain) {
      while (Read(0) && PendingBytes()) {
      }
    }
    return status_;
  }

 private:
  bool PendingBytes() const {
    pollfd watched{master_, POLLIN, 0};
    return poll(&watched, 1, 0) > 0;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string shown_;
};

// Whether modes are the terminal's normal ones: lines edited and echoed, signals on.
inline bool SaneModes(const termios& modes) {
  return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) && (modes.c_lflag & ISIG) && (modes.c_iflag & ICRNL) &&
         (modes.c_oflag & OPOST);
}

// Keys held at a beeping plot: key once, 59 times more while the first beep sounds, then Esc
// once the second is heard, when the keyboard buffer has a place free again. Gives how many
// beeps (each shown as beep) the program showed from plotStart until leave, what it shows once
// the plot is left: 16 where 15 keys wait at most, 60 where every key is kept.
inline std::size_t BeepsOfHeldKeys(PseudoTerminal& program, std::size_t plotStart, const std::string& key,
                                   const std::string& beep, const std::string& leave) {
  const auto beepsAtLeast = [&](std::size_t beeps) {
    return [=](const std::string& shown) { return Count(shown.substr(plotStart), beep) >= beeps; };
  };
  program.Type(key);
  if (!program.ReadUntil(beepsAtLeast(1))) ADD_FAILURE() << "no beep";
  std::string held;
  for (int i = 0; i < 59; ++i) held += key;
  program.Type(held);
  if (!program.ReadUntil(beepsAtLeast(2))) ADD_FAILURE() << "no second beep";
  program.Type("\x1b");
  if (!program.ReadUntilText(leave)) ADD_FAILURE() << "the plot was not left";
  const std::string& shown = program.Shown();
  return Count(shown.substr(plotStart, shown.find(leave, plotStart) - plotStart), beep);
}

}  // namespace traccia::support
