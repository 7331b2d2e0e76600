#pragma once

// Running the real program through the shell, for the tests of what it writes: each test gets
// a scratch folder of its own, and a run gives the exit status and what went to the standard
// output and error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace traccia::shell {

namespace fs = std::filesystem;

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The program, quoted for a shell command.
inline std::string Traccia() { return Quoted(TRACCIA_BINARY); }

// An empty folder for the running test, per process, since ctest runs tests side by side.
inline fs::path TestFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(::testing::TempDir()) / ("traccia_shell_" + std::to_string(::getpid())) /
                       (std::string(test->test_suite_name()) + "." + test->name());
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
  std::string line = "cd " + Quoted(folder.string()) + " && { " + command + "; } >" + Quoted(out.string()) +
                     " 2>" + Quoted(err.string());
  line = "timeout 120 sh -c " + Quoted(line);
  const int status = std::system(line.c_str());
  ShellRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

}  // namespace traccia::shell
