// SPDX-License-Identifier: GPL-2.0-or-later
// Output that cannot be written, and input that cannot be read, end every command with one
// `traccia: ...` line naming the cause and a non-zero status, never with a silent 0.
#include <gtest/gtest.h>

#include <string>

#include "support/shell_testing.h"

namespace traccia {
namespace {

using namespace shell;

TEST(StandardOutput, LostOutputIsReported) {
  const fs::path dir = TestFolder();
  const struct {
    const char* args;
    bool large;  // more than 512 bytes, beyond a file size limit of one block
  } commands[] = {
      {"eval 1 2", false},
      {"sample 'sin(w)' --from -3 --to 3", true},
      {"plot 'sin(w)' --from -3 --to 3 -o -", true},
      {"--help", true},
      {"--version", false},
      {"eval --help", false},
  };
  const struct {
    const char* redirection;
    const char* cause;
  } sinks[] = {
      {"> /dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},  // a closed standard output
      {"> limited", "File too large"},  // under `ulimit -f 1`: a full disk after 512 bytes
  };
  for (const auto& command : commands) {
    for (const auto& sink : sinks) {
      const std::string line = std::string(sink.redirection) == "> limited"
                                   ? "ulimit -f 1; " + Traccia() + " " + command.args + " " + sink.redirection
                                   : Traccia() + " " + command.args + " " + sink.redirection;
      if (std::string(sink.redirection) == "> limited" && !command.large) continue;
      SCOPED_TRACE(line);
      const ShellRun run = RunShell(dir, line);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, std::string("traccia: cannot write standard output: ") + sink.cause + "\n");
    }
  }
  fs::remove_all(dir);
}

TEST(StandardInput, AFailedReadIsReported) {
  const fs::path dir = TestFolder();
  const ShellRun folder = RunShell(dir, Traccia() + " eval < .");
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.out, "");
  EXPECT_EQ(folder.err, "traccia: cannot read standard input: Is a directory\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace traccia
