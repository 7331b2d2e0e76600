// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/input_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace traccia {

namespace {
// Serves bytes one at a time from a buffer that Fill replaces with the next chunk once Peek finds
// it used up. Next goes through Peek, so both meet the end and failures alike. A text is simply a
// buffer without a descriptor.
constexpr std::size_t kChunk = 64 * 1024;
}  // namespace

InputStream::~InputStream() {
  if (ownsFd_) close(fd_);
}

bool InputStream::Open(const std::string& path, std::string* cause) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    // A folder opens read-only without error, so it is caught here; errno is set after close,
    // which may change it.
    close(fd);
    errno = EISDIR;
    *cause = std::strerror(errno);
    return false;
  }
  if (fd < 0) {
    *cause = std::strerror(errno);
    return false;
  }
  fd_ = fd;
  ownsFd_ = true;
  regular_ = S_ISREG(status.st_mode);
  return true;
}

void InputStream::OpenStandardInput() {
  fd_ = STDIN_FILENO;
  struct stat status {};
  regular_ = fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
}

void InputStream::OpenText(std::string text) {
  buffer_ = std::move(text);
  position_ = 0;
  regular_ = true;  // rewinding a text goes back to its start
}

bool InputStream::Fill() {
  // A text's buffer is left untouched here, so that Rewind can serve it again.
  if (ended_ || fd_ < 0) {
    ended_ = true;
    return false;
  }
  buffer_.resize(kChunk);
  position_ = 0;
  for (;;) {
    const ssize_t count = read(fd_, buffer_.data(), kChunk);
    if (count < 0 && errno == EINTR) continue;
    if (count > 0) {
      buffer_.resize(static_cast<std::size_t>(count));
      return true;
    }
    if (count < 0) failure_ = std::strerror(errno);
    buffer_.clear();
    ended_ = true;
    return false;
  }
}

int InputStream::Peek() {
  if (position_ >= buffer_.size() && !Fill()) return -1;
  // Unsigned, so that byte 0xFF gives 255 and not -1, the end's value.
  return static_cast<unsigned char>(buffer_[position_]);
}

int InputStream::Next() {
  const int byte = Peek();
  if (byte >= 0) ++position_;
  return byte;
}

bool InputStream::Rewind() {
  if (!regular_) return false;
  if (fd_ < 0) {  // a text
    position_ = 0;
    return true;
  }
  if (lseek(fd_, 0, SEEK_SET) != 0) return false;
  // The buffered bytes belong to the old offset; emptied, they make the next Peek read from the
  // start.
  buffer_.clear();
  position_ = 0;
  ended_ = false;
  failure_.clear();
  return true;
}

}  // namespace traccia
