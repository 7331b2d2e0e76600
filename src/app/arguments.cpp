// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/arguments.h"

namespace traccia {

// Reads a command line's words into positionals and options in one pass from left to right, ending
// at the first mistake or standard option. What was gathered before that point stays in the
// result, so error, help and version have to be looked at before the rest. Values are stored as
// given: choices, ranges and required options are not checked here.
const OptionWord* FindOption(std::span<const OptionWord> options, std::string_view name) {
  for (const OptionWord& option : options) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

namespace {

// "option '--from' needs a value": the message with the option's name in quotes, as getopt says it.
std::string Message(std::string_view before, std::string_view name, std::string_view after = "") {
  std::string message(before);
  message.append(" '").append(name).append("'").append(after);
  return message;
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args, std::span<const OptionWord> options,
                               std::span<const OptionWord> standard) {
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view name = arg;
    std::string_view value;
    const std::size_t equals = arg.find('=');
    // Only a "--" word is split at '='; "-o=x" is looked up whole and so is unknown.
    const bool hasInlineValue = arg.starts_with("--") && equals != std::string::npos;
    if (hasInlineValue) {
      name = std::string_view(arg).substr(0, equals);
      value = std::string_view(arg).substr(equals + 1);
    }
    const OptionWord* option = FindOption(options, name);
    const bool isStandard = option == nullptr && (option = FindOption(standard, name)) != nullptr;
    if (option == nullptr) {
      parsed.error = Message("unknown option", arg);
      return parsed;
    }
    if (!option->TakesValue() && hasInlineValue) {
      parsed.error = Message("option", option->name, " takes no value");
      return parsed;
    }
    if (isStandard) {
      (option->name == "--version" ? parsed.version : parsed.help) = true;
      return parsed;
    }
    // The key is the table's name, not the word typed, so a short form and its long form count as
    // the same option.
    if (parsed.options.contains(option->name)) {
      parsed.error = Message("option", option->name, " given twice");
      return parsed;
    }
    if (option->TakesValue() && !hasInlineValue) {
      if (i + 1 >= args.size()) {
        parsed.error = Message("option", option->name, " needs a value");
        return parsed;
      }
      // Steps past the value so that the loop doesn't read it again; even "--" is taken here as a
      // value.
      value = args[++i];
    }
    parsed.options.emplace(option->name, value);
  }
  return parsed;
}

}  // namespace traccia
