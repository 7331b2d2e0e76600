// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/help_text.h"

namespace traccia {

namespace {

// Where the text of each option's or command's line begins; a longer form puts it on the next line.
constexpr std::size_t kTextColumn = 30;

void AppendListLine(std::string& text, std::string form, std::string_view help) {
  form.insert(0, "  ");
  if (form.size() + 2 > kTextColumn) {
    text += form + "\n";
    form.clear();
  }
  form.resize(kTextColumn, ' ');
  text += form;
  text += help;
  text += '\n';
}

void AppendOptions(std::string& text, std::span<const OptionWord> options, bool withVersion = true) {
  for (const OptionWord& option : options) {
    if (option.name == "--version" && !withVersion) continue;
    std::string form = OptionForm(option);
    // As GNU lists them: the short form first, and long options without one lined up after it.
    if (!option.alias.empty()) {
      form = std::string(option.alias) + ", " + form;
    } else if (form.starts_with("--")) {
      form.insert(0, "    ");
    }
    AppendListLine(text, form, option.help);
  }
}

// A usage line longer than the terminal goes on over further lines, broken between words,
// never inside brackets ("[--cursor K]" stays whole) nor between an option and its value.
void AppendUsage(std::string& text, std::string_view lead, const std::string& usage) {
  constexpr std::size_t kWidth = 79;
  constexpr std::string_view kFollow = "           ";
  std::string line(lead);
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i <= usage.size(); ++i) {
    if (i < usage.size() && usage[i] != ' ') {
      depth += usage[i] == '[' ? 1 : usage[i] == ']' ? -1 : 0;
      continue;
    }
    if (depth > 0 && i < usage.size()) continue;
    const std::string_view word = std::string_view(usage).substr(start, i - start);
    if (word.starts_with('-') && word != "--" && i < usage.size() && usage[i + 1] != '-' && usage[i + 1] != '[') {
      continue;  // the option and its value, as one word
    }
    if (line.size() + 1 + word.size() > kWidth && line.size() > lead.size()) {
      text += line + "\n";
      line = kFollow;
    } else if (line.size() > lead.size() && line != kFollow) {
      line += ' ';
    }
    line += word;
    start = i + 1;
  }
  text += line + "\n";
}

}  // namespace

std::string HelpText(const CommandWords& command) {
  std::string text;
  AppendUsage(text, "Usage: ", UsageLine(command));
  if (command.name.empty()) {
    for (const CommandWords& other : AllCommands()) {
      if (!other.name.empty()) AppendUsage(text, "  or:  ", UsageLine(other));
    }
    text += "  or:  traccia COMMAND --help\n";
  }
  text += std::string(command.description) + "\nOptions:\n";
  AppendOptions(text, command.options);
  // A command takes --version too, as every word of the line, but it is the program's to tell.
  AppendOptions(text, StandardOptions(), command.name.empty());
  if (command.name.empty()) {
    text += "\nCommands:\n";
    for (const CommandWords& other : AllCommands()) {
      if (!other.name.empty()) AppendListLine(text, std::string(other.name), other.summary);
    }
  }
  text +=
      "\nReport bugs to the developers of traccia, <dev@traccia.invalid>, or with\n"
      "'reportbug traccia' to the bug tracker of the Debian package.\n";
  return text;
}

// The program as built carries the console fonts, which are under version 2 of the GPL alone:
// that is the licence of the binary, though its own sources allow any later version.
std::string VersionText() {
  return "traccia " TRACCIA_VERSION
         "\n"
         "Copyright (C) 2026 traccia developers\n"
         "License GPLv2: GNU GPL version 2 <https://gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
         "The sources are under version 2 or later; the console fonts built in, version 2 only.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace traccia
