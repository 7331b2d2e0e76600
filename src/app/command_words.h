// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/arguments.h"

namespace traccia {

// One command, and the program itself (its name ""), run on what the parser read.
struct CommandWords {
  std::string_view name{};
  std::string_view operands{};    // what follows the name in the usage line: "EXPR1 [EXPR2]"
  std::string_view summary{};    // its line among the commands of traccia --help
  std::string_view description{};  // its --help, after the usage line
  std::span<const OptionWord> options{};
  int (*run)(const ParsedArguments& parsed) = nullptr;
};

// The program first, then its commands, in the order --help lists them.
std::span<const CommandWords> AllCommands();
// The command of that name; nullptr for none.
const CommandWords* FindCommand(std::string_view name);
// --help and --version, which every command takes too.
std::span<const OptionWord> StandardOptions();

// "traccia plot EXPR1 [EXPR2] --from LEFT ...", from the command's words.
std::string UsageLine(const CommandWords& command);
// The option in the form of an option list: "--display=auto|terminal|window", "-o FILE.png|-".
std::string OptionForm(const OptionWord& option);
// Whether value is one the option takes; if not, why, as "--scale must be ...".
bool CheckOptionValue(const OptionWord& option, std::string_view value, std::string* error);

}  // namespace traccia
