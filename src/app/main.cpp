// SPDX-License-Identifier: GPL-2.0-or-later
#include <csignal>
#include <string>
#include <vector>

#include "app/command_words.h"
#include "app/commands.h"
#include "app/help_text.h"
#include "files/standard_output.h"

namespace traccia {

namespace {

// The command named first, else the program itself, on the rest of the line.
int RunCommandLine(const std::vector<std::string>& args) {
  const CommandWords* command = AllCommands().data();
  std::size_t first = 0;
  if (!args.empty() && !args[0].empty() && args[0][0] != '-') {
    if (const CommandWords* named = FindCommand(args[0])) {
      command = named;
      first = 1;
    }
  }
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(first), args.end());
  const ParsedArguments parsed = ParseArguments(rest, command->options, StandardOptions());
  if (parsed.help || parsed.version) {
    PrintOut(parsed.help ? HelpText(*command) : VersionText());
    return EndWithOutput(ExitStatus::kStopped);
  }
  if (!parsed.error.empty()) return UsageError(command->name, parsed.error);
  for (const OptionWord& option : command->options) {
    const auto given = parsed.options.find(option.name);
    std::string error;
    if (given != parsed.options.end() && !CheckOptionValue(option, given->second, &error)) {
      return Fail(ExitStatus::kUsage, error);
    }
    if (given == parsed.options.end() && option.required) {
      return UsageError(command->name, "missing " + std::string(option.name) + " " + std::string(option.value));
    }
  }
  return command->run(parsed);
}

}  // namespace

}  // namespace traccia

int main(int argc, char** argv) {
  // A write beyond the file size limit (ulimit -f) then fails with EFBIG and is reported like a
  // full disk, rather than killing the program in the middle of its output.
  std::signal(SIGXFSZ, SIG_IGN);
  return traccia::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
