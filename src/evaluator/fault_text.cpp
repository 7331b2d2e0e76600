// SPDX-License-Identifier: GPL-2.0-or-later
// The causes of a failed evaluation or sample as the batch commands print them.
#include <cstdio>

#include "evaluator/evaluate.h"
#include "real/real_text.h"

namespace traccia {

namespace {

// A character as it can be quoted on one line: itself when printable, else its byte in hex.
std::string Quoted(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "'\\x%02x'", byte);
  return escaped;
}

std::string AtCharacter(std::size_t position) { return " at character " + std::to_string(position); }

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The w at position (1-based) with the number beside it, and the same with a '*' between
// them: "'2w': write 2*w". A number on the left is named before one on the right.
std::string TouchingNumber(std::string_view text, std::size_t position) {
  const std::size_t w = position - 1;
  std::size_t left = w;  // the number's first character on the left
  for (std::size_t i = w; i > 0 && (text[i - 1] == ' ' || IsNumberChar(text[i - 1]));) {
    --i;
    if (text[i] != ' ') left = i;
  }
  std::size_t right = w;  // the number's last character on the right
  if (left == w) {
    for (std::size_t i = w + 1; i < text.size() && (text[i] == ' ' || IsNumberChar(text[i])); ++i) {
      if (text[i] != ' ') right = i;
    }
  }
  const std::string_view touching = text.substr(left, right - left + 1);
  std::string mend;
  if (left < w) {
    std::string_view number = text.substr(left, w - left);
    number = number.substr(0, number.find_last_not_of(' ') + 1);
    mend = std::string(number) + '*' + text[w];
  } else {
    std::string_view number = text.substr(w + 1, right - w);
    number = number.substr(number.find_first_not_of(' '));
    mend = std::string(1, text[w]) + '*' + std::string(number);
  }
  return "a number touches the w at '" + std::string(touching) + "': write " + mend;
}

// The letters that begin at position: the name that no function's begins.
std::string NameAt(std::string_view text, std::size_t position) {
  std::string name;
  for (std::size_t i = position - 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    name += c;
  }
  return name;
}

}  // namespace

bool IsValueFault(FaultKind kind) {
  switch (kind) {
    case FaultKind::kDomain:
    case FaultKind::kDivisionByZero:
    case FaultKind::kOverflow:
    case FaultKind::kNegativeOddPower:
    case FaultKind::kNegativeHugePower:
    case FaultKind::kAbscissaOverflow:
      return true;
    default:
      return false;
  }
}

std::string DescribeFault(const Fault& fault, std::string_view text) {
  const std::size_t at = fault.position;
  switch (fault.kind) {
    case FaultKind::kNone:
      return "no fault";
    case FaultKind::kUnknownName:
      return "unknown name '" + NameAt(text, at) + "'" + AtCharacter(at);
    case FaultKind::kUnexpectedCharacter:
      return Quoted(text[at - 1]) + AtCharacter(at);
    case FaultKind::kMissingOperand:
      return "the text ends where a number, a name or '(' is needed";
    case FaultKind::kBadNumber:
      return "a malformed number" + AtCharacter(at);
    case FaultKind::kTooDeep:
      return "parentheses and functions nested deeper than 1000" + AtCharacter(at);
    case FaultKind::kDomain:
      return std::string(fault.function) + " of " + ScientificWord(fault.argument);
    case FaultKind::kDivisionByZero:
      return "division by zero";
    case FaultKind::kOverflow:
      return "a result beyond the largest number";
    case FaultKind::kNegativeOddPower:
      return "a negative base to a negative odd power";
    case FaultKind::kNegativeHugePower:
      return "a negative base to a power too large to round";
    case FaultKind::kNumberTouchesW:
      return TouchingNumber(text, at);
    case FaultKind::kAbscissaOverflow:
      return "the domain's ends are too far apart for its abscissae";
  }
  return "";
}

}  // namespace traccia
