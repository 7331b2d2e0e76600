// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/write_all.h"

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
  if (output.failure == 0 && !WriteAll(STDOUT_FILENO, output.buffer)) output.failure = errno;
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
