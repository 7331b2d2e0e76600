// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace traccia {

// One option of the command line, as the parser reads it and --help shows it.
struct OptionWord {
  std::string_view name{};  // "--display", "-o"
  std::string_view value{};  // the value's name in --help ("N", "LEFT"), "" for a flag or a list of choices
  std::span<const std::string_view> choices{};  // the words it takes, when it takes one of a list
  int least = 0, most = -1;  // a whole number from least to most, when most >= least
  bool required = false;
  std::string_view help{};   // one line: what it does
  std::string_view alias{};  // a short form ("-h"), or ""

  bool TakesValue() const { return !value.empty() || !choices.empty(); }
};

// The option of that name (or short form) among options; nullptr for none.
const OptionWord* FindOption(std::span<const OptionWord> options, std::string_view name);

struct ParsedArguments {
  std::vector<std::string> positionals;
  std::map<std::string, std::string, std::less<>> options;  // option name ("--from", "-o") to value ("" for a flag)
  std::string error;     // empty when the arguments are well formed
  bool help = false;     // --help (or -h) came before any error
  bool version = false;  // --version came before any error
};

// Options may come in any order among the positionals; "--" ends them. An option that takes
// a value takes the next argument (or "=value") as its value, whatever it begins with. An
// option given twice is an error: which one was meant cannot be known. As getopt does, the
// arguments are read in order and the first --help, --version or error ends the reading, so
// that --help anywhere before a mistake gives the help.
ParsedArguments ParseArguments(const std::vector<std::string>& args, std::span<const OptionWord> options,
                               std::span<const OptionWord> standard);

}  // namespace traccia
