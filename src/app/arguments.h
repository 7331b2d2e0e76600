// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace traccia {

struct ParsedArguments {
  std::vector<std::string> positionals;
  std::map<std::string, std::string> options;  // option name ("--from", "-o") to value ("" for a flag)
  std::string error;                           // empty when the arguments are well formed
};

// Options may come in any order among the positionals; "--" ends them. An option listed in
// valueOptions takes the next argument (or "=value") as its value, whatever it begins with.
// An option given twice is an error: which one was meant cannot be known.
ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               std::initializer_list<std::string_view> valueOptions,
                               std::initializer_list<std::string_view> flagOptions = {});

}  // namespace traccia
