// SPDX-License-Identifier: GPL-2.0-or-later
// Any words (NUL-separated) after any command's name through the command-line parser: it reads
// them without fault, and what it gives is what it was given: options the command or every
// command takes, positionals among the words, an error of one line (unless a word it names
// holds a line break itself: the error quotes the word as it is, and the line printed escapes it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/command_words.h"
#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  if (size == 0) return 0;
  const auto commands = AllCommands();
  const CommandWords& command = commands[data[0] % commands.size()];
  std::vector<std::string> args(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += char(data[i]);
    }
  }
  const ParsedArguments parsed = ParseArguments(args, command.options, StandardOptions());
  bool lineBreak = false;
  for (const std::string& arg : args) lineBreak = lineBreak || arg.find('\n') != std::string::npos;
  Check(lineBreak || parsed.error.find('\n') == std::string::npos);
  if (!parsed.error.empty()) return 0;
  for (const auto& [name, value] : parsed.options) {
    Check(FindOption(command.options, name) != nullptr || FindOption(StandardOptions(), name) != nullptr);
  }
  for (const std::string& positional : parsed.positionals) {
    bool given = false;
    for (const std::string& arg : args) given = given || arg == positional;
    Check(given);
  }
  Check(parsed.positionals.size() + parsed.options.size() <= args.size());
  return 0;
}
