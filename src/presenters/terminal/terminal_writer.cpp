// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "presenters/terminal/signal_pipe.h"

namespace traccia {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

TerminalWriter::TerminalWriter() : fd_(open("/proc/self/fd/1", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
  // Tells the destructor whether to close fd_, so that the fallback, standard output itself, stays
  // open.
  ownFd_ = fd_ >= 0;
  if (!ownFd_) fd_ = STDOUT_FILENO;  // blocking, then: the best there is
}

TerminalWriter::~TerminalWriter() {
  if (ownFd_) close(fd_);
}

void TerminalWriter::LimitWaiting(int ms) {
  limited_ = true;
  // A moment, not a length, shared by all later writes: of 300 ms, a write that waits 200 leaves
  // 100 for the next.
  deadline_ = Clock::now() + std::chrono::milliseconds(ms);
}

bool TerminalWriter::Write(std::string_view bytes) {
  const std::size_t size = bytes.size();
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(std::size_t(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    // The terminal takes no more for now.
    int timeoutMs = -1;
    if (limited_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
      // Kept from going below 0, which poll() would take as no limit.
      timeoutMs = left > 0 ? int(left) : 0;
    }
    if (timeoutMs == 0 || PeekSignals().Ending()) {
      // With 60 of 100 bytes left the terminal holds a fragment; with all 100 left nothing went
      // out. Once set, it stays set.
      cutShort_ = cutShort_ || bytes.size() < size;
      return false;
    }
    pollfd watched[2] = {{fd_, POLLOUT, 0}, {SignalDescriptor(), POLLIN, 0}};
    // Whichever descriptor woke it, the loop tries to write first and looks at the signals only if
    // refused again.
    if (poll(watched, 2, timeoutMs) < 0 && errno != EINTR) return false;
  }
  return true;
}

}  // namespace traccia
