#include "platform/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace traccia {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

struct Output {
  std::string buffer;
  int failure = 0;  // the errno of the first failed write
};

Output& StandardOutput() {
  static Output output;
  return output;
}

void Flush(Output& output) {
  std::string_view rest = output.buffer;
  while (!rest.empty() && output.failure == 0) {
    const ssize_t count = write(STDOUT_FILENO, rest.data(), rest.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      output.failure = count < 0 ? errno : EIO;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(count));
  }
  output.buffer.clear();
}

}  // namespace

void PrintOut(std::string_view text) {
  Output& output = StandardOutput();
  if (output.failure != 0) return;
  output.buffer.append(text);
  if (output.buffer.size() >= kBufferSize) Flush(output);
}

bool FinishStandardOutput(std::string* error) {
  Output& output = StandardOutput();
  Flush(output);
  // A closed standard output that was never written to has lost nothing (EBADF); any other
  // failure of close, such as a delayed error of a network file system, has.
  if (output.failure == 0 && close(STDOUT_FILENO) != 0 && errno != EBADF) output.failure = errno;
  if (output.failure == 0) return true;
  *error = std::string("cannot write standard output: ") + std::strerror(output.failure);
  return false;
}

}  // namespace traccia
