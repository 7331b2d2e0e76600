// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Running the real program through the shell, for the tests whose command line needs one: a
// redirection, a pipe, ulimit or umask before the program. The rest is support/program_run.h.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace traccia::shell {

namespace fs = std::filesystem;
using support::ReadWholeFile;
using support::WriteWholeFile;

using support::ShellQuoted;

// The program, quoted for a shell command.
inline std::string Traccia() { return ShellQuoted(TRACCIA_BINARY); }

// An empty folder of the running test's own.
inline fs::path TestFolder() {
  const fs::path dir = support::ScratchFolder("shell");
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct ShellRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Runs command with sh in folder, its standard output and error caught in files beside it
// (unless command redirects them itself), with a time limit against a program that never ends.
inline ShellRun RunShell(const fs::path& folder, const std::string& command) {
  const fs::path out = folder.string() + ".out", err = folder.string() + ".err";
  std::string line = "cd " + ShellQuoted(folder.string()) + " && { " + command + "; } >" + ShellQuoted(out.string()) +
                     " 2>" + ShellQuoted(err.string());
  line = "timeout 120 sh -c " + ShellQuoted(line);
  const int status = std::system(line.c_str());
  ShellRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadWholeFile(out);
  run.err = ReadWholeFile(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

}  // namespace traccia::shell
