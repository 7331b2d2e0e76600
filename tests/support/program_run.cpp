// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// Runs the program under test as a child and collects its exit status and output. RunTraccia
// writes the input to a file in a scratch folder, builds the arguments and environment, spawns the
// child with its three standard streams on files, waits under a time limit, then reads the results
// and deletes the folder. The remaining functions are the file, folder and quoting helpers that
// tests can also call directly.
extern char** environ;

namespace traccia::support {

namespace fs = std::filesystem;

namespace {

constexpr auto kTimeLimit = std::chrono::seconds(120);

// Waits for the child, killing it once the limit has passed.
int WaitWithLimit(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A child ended by a signal has no exit status and gives -1.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // This wait blocks, so the killed child is reaped before the function returns.
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the program ran past the time limit";
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote cannot be escaped inside single quotes, so each one closes the word, adds \' and
  // reopens it: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteWholeFile(const fs::path& path, const std::string& content) {
  // The temporary stream closes at the end of this statement, so the content is flushed before a
  // child opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

fs::path ScratchFolder(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string testName = test == nullptr ? "no_test" : std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : testName) {
    // Names of parameterized tests contain slashes, which would otherwise split into nested
    // folders.
    if (c == '/') c = '_';
  }
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("traccia_" + std::to_string(::getpid())) / testName / name;
  fs::create_directories(dir);
  return dir;
}

ProgramRun RunTraccia(const std::vector<std::string>& args, const RunOptions& options) {
  const fs::path io = ScratchFolder("io");
  const std::string inPath = io / "in", outPath = io / "out", errPath = io / "err";
  WriteWholeFile(inPath, options.input);

  std::vector<std::string> argv = {TRACCIA_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers are taken once argv is complete, since growing the vector could move the strings.
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    bool dropped = false;
    // Matching NAME= at position 0 drops HOME=/x for "HOME" but keeps HOMEPATH=/x.
    for (const std::string& name : options.unset) dropped = dropped || variable.rfind(name + "=", 0) == 0;
    if (!dropped) environment.push_back(variable);
  }
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  std::vector<char*> environmentPointers;
  for (std::string& variable : environment) environmentPointers.push_back(variable.data());
  environmentPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added, so the child changes folder before it opens its streams.
  if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ProgramRun run;
  // posix_spawn returns an error number rather than setting errno; when it fails, status stays -1.
  if (posix_spawn(&pid, TRACCIA_BINARY, &actions, nullptr, pointers.data(), environmentPointers.data()) == 0) {
    run.status = WaitWithLimit(pid);
  } else {
    ADD_FAILURE() << "cannot start " << TRACCIA_BINARY;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The child has ended by now, so the files hold all it wrote.
  run.out = ReadWholeFile(outPath);
  run.err = ReadWholeFile(errPath);
  fs::remove_all(io);
  return run;
}

}  // namespace traccia::support
