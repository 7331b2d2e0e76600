#pragma once

// An X server of the test's own (Xvfb on the display number it picks), and the X tools the
// window tests drive it with.

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace traccia::support {

class XServer {
 public:
  // A screen of width x height; Display() is empty when the server did not start within a minute.
  XServer(int width, int height, const std::string& logPath) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    if (server_.Start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, {}, logPath,
                      fds[1])) {
      close(fds[1]);
      display_ = ReadDisplay(fds[0]);
    } else {
      close(fds[1]);
    }
    close(fds[0]);
  }

  const std::string& Display() const { return display_; }

  // What a shell command prints, run against this server.
  std::string Output(const std::string& command) const {
    std::string output;
    if (std::FILE* pipe = popen(("DISPLAY=" + display_ + " " + command + " 2>/dev/null").c_str(), "r")) {
      std::array<char, 256> buffer;
      while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
      pclose(pipe);
    }
    return output;
  }
  bool Run(const std::string& command) const {
    return std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str()) == 0;
  }

  // The window's pixels as RGB bytes, or empty when it could not be taken.
  std::vector<uint8_t> Screenshot(const std::string& window, const std::string& scratchPath) const {
    if (!Run(std::string(TRACCIA_X_WINDOW) + " pixels " + window + " " + scratchPath)) return {};
    std::ifstream file(scratchPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
  }

 private:
  // Xvfb writes its display number, then a line end, on the descriptor it was given.
  static std::string ReadDisplay(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, 60000) > 0) {
      char c = 0;
      if (read(fd, &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    return number.empty() ? "" : ":" + number;
  }

  ChildProcess server_;
  std::string display_;
};

}  // namespace traccia::support
