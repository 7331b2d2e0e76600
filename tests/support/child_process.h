#pragma once

// A program the tests start and stop: its own process, stopped even when a test fails.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace traccia::support {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(); }

  // Starts argv with `environment` ("NAME=value" to set, "NAME" to remove) added to ours,
  // standard input from /dev/null and standard output and error into outPath. keepFd, when
  // given, is handed to the program as descriptor 3.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const std::string& outPath, int keepFd = -1) {
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ > 0) return true;
    for (const std::string& setting : environment) {
      const std::size_t equals = setting.find('=');
      if (equals == std::string::npos) {
        unsetenv(setting.c_str());
      } else {
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
      }
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(126);
    if (keepFd >= 0 && dup2(keepFd, 3) < 0) _exit(126);
    std::vector<char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    execvp(pointers[0], pointers.data());
    _exit(127);
  }

  // The exit status once the program has ended within `limit`; nullopt if it still runs.
  // A program ended by a signal gives 128 + the signal.
  std::optional<int> WaitExit(std::chrono::milliseconds limit) {
    if (exited_) return status_;
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

  bool Running() { return pid_ > 0 && !WaitExit(std::chrono::milliseconds(0)); }

  // SIGTERM, then SIGKILL if it has not ended within ten seconds.
  void Stop() {
    if (pid_ <= 0 || exited_) return;
    kill(pid_, SIGTERM);
    if (WaitExit(std::chrono::seconds(10))) return;
    kill(pid_, SIGKILL);
    WaitExit(std::chrono::seconds(60));
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

}  // namespace traccia::support
