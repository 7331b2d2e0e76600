// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "files/temporary_files.h"

namespace traccia {

// A file written as a Unix tool writes its output.
// - A regular file, or a name that does not exist yet, is replaced atomically: the bytes go to
//   a temporary in the same folder, which is renamed over the name, so that a reader sees the
//   old file or the whole new one, never a part. It is not synced to the disk first, as cp,
//   gnuplot and the shell's > do not: the sync was most of the time a picture took, and the
//   rename leaves the old file whole until the new one is complete.
// - Symbolic links are followed: their target is written, the links stay.
// - An existing file keeps its mode (and, where allowed, its owner); a new one gets 0666 less
//   the umask.
// - A regular file with more than one name (hard links) is written in place, so that every
//   name sees the new content, as cp and the shell's > do; so is a file the user may write in
//   a folder where they may not make one. Only then can a failure part way leave it cut short.
// - Anything else (a device, a FIFO, a terminal) is written directly, and "-", /dev/stdout,
//   /dev/stderr and /dev/fd/N are the program's own descriptors.
// Every step is checked; errors read "cannot write 'PATH': the cause".
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Discard(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::string& path, std::string* error);
  bool Write(std::string_view bytes, std::string* error);
  // Makes what was written the file's content; the file is closed either way.
  bool Commit(std::string* error);
  // Should a signal end the program before Commit, what was written so far replaces the file
  // rather than being dropped.
  void KeepOnSignal();
  // Drops what was written: a temporary is removed, the file left as it was (or, written in
  // place or directly, as far as it got).
  void Discard();

 private:
  bool Fail(std::string* error);
  bool OpenInPlace(const std::string& target, int flags);

  std::string path_;    // as given, for the messages
  std::string target_;  // the name the temporary is renamed to
  Temporary temporary_;
  unsigned finalMode_ = 0;  // what the temporary is given before it replaces the file
  int fd_ = -1;
  bool ownsFd_ = false;
  bool inPlace_ = false;  // a regular file written where it is: truncated at the end
  long long written_ = 0;
};

// Open, Write and Commit in one.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string* error);

// Whether path names a descriptor the program already has ("-", /dev/stdout, /dev/stderr,
// /dev/fd/N), which is written directly.
bool NamesOwnDescriptor(const std::string& path);

// How messages name path: "standard output" for "-", else 'path'.
std::string OutputName(const std::string& path);

}  // namespace traccia
