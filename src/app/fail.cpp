// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdio>

#include "app/commands.h"

namespace traccia {
namespace {

// A message is one line, whatever words it quotes: a line break, a tab or an escape sequence
// given on the command line or in a file name is shown as an escape, never acted on by the
// terminal and never a second line that scripts would take for another message.
std::string OneLine(const std::string& message) {
  std::string line;
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c == '\r') {
      line += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 15];
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace

int Fail(ExitStatus status, const std::string& message) {
  std::fprintf(stderr, "traccia: %s\n", OneLine(message).c_str());
  return StatusCode(status);
}

int UsageError(std::string_view command, const std::string& message) {
  const std::string help = command.empty() ? "traccia --help" : "traccia " + std::string(command) + " --help";
  std::fprintf(stderr, "traccia: %s\nTry '%s' for more information.\n", OneLine(message).c_str(), help.c_str());
  return StatusCode(ExitStatus::kUsage);
}

}  // namespace traccia
