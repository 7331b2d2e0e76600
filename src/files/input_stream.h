// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace traccia {

// The bytes of a file, a pipe or a device, read in chunks as they are wanted, so that an input
// of any length is read in constant memory.
class InputStream {
 public:
  InputStream() = default;
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // False, with the cause (strerror), when path cannot be opened or is a folder.
  bool Open(const std::string& path, std::string* cause);
  void OpenStandardInput();
  // Tests and fuzzers: the bytes of text, as if read from a file.
  void OpenText(std::string text);

  // The next byte (0 to 255), or -1 at the end of the input or when a read failed.
  int Next();
  int Peek();
  // The cause of a failed read (strerror), "" when the input simply ended.
  const std::string& Failure() const { return failure_; }

  // A regular file can be read twice: Rewind goes back to its start.
  bool IsRegularFile() const { return regular_; }
  bool Rewind();

 private:
  bool Fill();

  int fd_ = -1;
  bool ownsFd_ = false;
  bool regular_ = false;
  bool ended_ = false;
  std::string buffer_;
  std::size_t position_ = 0;
  std::string failure_;
};

}  // namespace traccia
