// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/arguments.h"

#include <algorithm>

namespace traccia {

namespace {
bool Listed(std::initializer_list<std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args,
                               std::initializer_list<std::string_view> valueOptions,
                               std::initializer_list<std::string_view> flagOptions) {
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::string value;
    bool hasInlineValue = false;
    if (size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasInlineValue = true;
    }
    if ((Listed(valueOptions, name) || Listed(flagOptions, name)) && parsed.options.contains(name)) {
      parsed.error = "option " + name + " given twice";
      return parsed;
    }
    if (Listed(valueOptions, name)) {
      if (!hasInlineValue) {
        if (i + 1 >= args.size()) {
          parsed.error = "option " + name + " needs a value";
          return parsed;
        }
        value = args[++i];
      }
      parsed.options[name] = value;
    } else if (Listed(flagOptions, name) && !hasInlineValue) {
      parsed.options[name] = "";
    } else {
      parsed.error = "unknown option " + arg;
      return parsed;
    }
  }
  return parsed;
}

}  // namespace traccia
