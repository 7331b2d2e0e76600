// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace traccia {

// Repeats write, cutting off what was taken, until nothing is left; empty bytes succeed without a
// call.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // Trying again after 0 bytes could loop without end.
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace traccia
