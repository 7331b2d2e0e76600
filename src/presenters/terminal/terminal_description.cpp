// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_description.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

#include <cstdlib>

namespace traccia {

namespace {

constexpr const char* kHint = " (try --display=text or --display=window)";

// Without the padding ($<5>) that old terminals' entries ask for: only tputs would read it.
std::string WithoutPadding(const char* sequence) {
  std::string text;
  for (const char* c = sequence; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = c + 2;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        c = end;
        continue;
      }
    }
    text += *c;
  }
  return text;
}

std::string StringCapability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return WithoutPadding(value);
}

// RGB may be a flag, a number (bits per colour) or a string; any of them says direct colour.
bool HasRgb() {
  return tigetflag(const_cast<char*>("RGB")) > 0 || tigetnum(const_cast<char*>("RGB")) > 0 ||
         !StringCapability("RGB").empty();
}

}  // namespace

bool DescribeTerminal(TerminalDescription* description, std::string* error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    *error = std::string("TERM is not set, so the terminal cannot be drawn") + kHint;
    return false;
  }
  description->name = term;
  int status = 0;
  // The terminal's description alone: the descriptor is only asked for its size.
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
    *error = "the terminal '" + description->name + "' is not known to terminfo" + kHint;
    return false;
  }
  description->moveCursor = StringCapability("cup");
  const bool printing = tigetflag(const_cast<char*>("hc")) > 0 || tigetflag(const_cast<char*>("gn")) > 0;
  if (description->moveCursor.empty() || printing) {
    *error = "the terminal '" + description->name + "' cannot show the screen: it cannot move the cursor" + kHint;
    return false;
  }
  description->clear = StringCapability("clear");
  description->enterAlternate = StringCapability("smcup");
  description->leaveAlternate = StringCapability("rmcup");
  description->hideCursor = StringCapability("civis");
  description->showCursor = StringCapability("cnorm");
  description->colors = tigetnum(const_cast<char*>("colors"));
  description->rgb = HasRgb();
  return true;
}

std::string MoveCursorTo(const TerminalDescription& description, int row, int column) {
  const char* sequence = tiparm(description.moveCursor.c_str(), row, column);
  return sequence == nullptr ? "" : sequence;
}

}  // namespace traccia
