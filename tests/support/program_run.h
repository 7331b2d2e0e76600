// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Running the real program from a test: the one way every end-to-end test does it.
#include <filesystem>
#include <string>
#include <vector>

namespace traccia::support {

// The leak check for a sanitized program, with the memory of the system libraries it uses
// (lsan_libraries.supp) left out, quietly.
inline constexpr const char* kLibraryLeaksLeftOut =
    "LSAN_OPTIONS=suppressions=" TRACCIA_SOURCE_DIR "/tests/support/lsan_libraries.supp:print_suppressions=0";

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

struct RunOptions {
  std::string input;              // standard input
  std::filesystem::path folder;   // the working folder; empty for the test's own
  // The test's own environment, without the variables named in unset, with these NAME=value.
  std::vector<std::string> unset;
  std::vector<std::string> environment;
};

// Runs TRACCIA_BINARY with args (no shell between), standard input, output and error through
// files so that no pipe can fill, and a time limit against a program that never ends.
ProgramRun RunTraccia(const std::vector<std::string>& args, const RunOptions& options = {});

// A folder of the running test's own, made when missing: named after the process, so that the
// release and sanitizer runs cannot meet, and after the test, since ctest runs tests in parallel.
std::filesystem::path ScratchFolder(const std::string& name = "scratch");

// text as one word for sh: in single quotes, a quote inside written '\''.
std::string ShellQuoted(const std::string& text);

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& content);

}  // namespace traccia::support
