// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdio>

#include "app/commands.h"

namespace traccia {

int Fail(ExitStatus status, const std::string& message) {
  std::fprintf(stderr, "traccia: %s\n", message.c_str());
  return StatusCode(status);
}

int UsageError(std::string_view command, const std::string& message) {
  const std::string help = command.empty() ? "traccia --help" : "traccia " + std::string(command) + " --help";
  std::fprintf(stderr, "traccia: %s\nTry '%s' for more information.\n", message.c_str(), help.c_str());
  return StatusCode(ExitStatus::kUsage);
}

}  // namespace traccia
