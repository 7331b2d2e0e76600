// SPDX-License-Identifier: GPL-2.0-or-later
// traccia [--display=auto|terminal|window|text] [--graphics=PROTOCOL] [--scale N]: the program for a user.
#include <charconv>
#include <cstdlib>

#include "app/command_words.h"
#include "app/commands.h"
#include "app/make_presenter.h"
#include "app/run_program.h"

namespace traccia {

namespace {

// The option, else the environment variable (checked as the option's value is), else "".
bool Setting(const ParsedArguments& parsed, std::string_view name, const char* variable, std::string* value,
             std::string* error) {
  // RunCommandLine has already checked a value given on the command line, so it is taken as it
  // stands.
  if (const auto found = parsed.options.find(name); found != parsed.options.end()) {
    *value = found->second;
    return true;
  }
  const char* environment = std::getenv(variable);
  *value = environment == nullptr ? "" : environment;
  // An unset variable and an empty one both mean no setting. The name must be one of the program's
  // options, since the result of FindOption is dereferenced unchecked.
  return value->empty() || CheckOptionValue(*FindOption(FindCommand("")->options, name), *value, error);
}

bool ReadRequest(const ParsedArguments& parsed, PresenterRequest* request, std::string* error) {
  std::string display;
  // Stops at the first bad setting, so error holds one reason.
  if (!Setting(parsed, "--display", "TRACCIA_DISPLAY", &display, error) ||
      !Setting(parsed, "--graphics", "TRACCIA_GRAPHICS", &request->options.graphics, error)) {
    return false;
  }
  // No display given means "auto"; an entry not marked chosen cannot be picked by name.
  for (const PresenterEntry& entry : kPresenters) {
    if (entry.chosen && entry.name == (display.empty() ? "auto" : display)) request->kind = entry.kind;
  }
  if (const auto found = parsed.options.find("--scale"); found != parsed.options.end()) {
    const std::string& text = found->second;
    // The result needs no look, as the text has passed the check for 1 to 16; without the option,
    // scale keeps its default.
    std::from_chars(text.data(), text.data() + text.size(), request->options.scale);
  }
  return true;
}

}  // namespace

int RunInteractiveCommand(const ParsedArguments& parsed) {
  // A first word that names no command arrives here as a positional: "traccia evaluate" ends with
  // "unknown command 'evaluate'".
  if (!parsed.positionals.empty()) return UsageError("", "unknown command '" + parsed.positionals[0] + "'");
  PresenterRequest request;
  std::string error;
  if (!ReadRequest(parsed, &request, &error)) return Fail(ExitStatus::kUsage, error);
  std::unique_ptr<Presenter> presenter = MakePresenter(std::move(request), &error);
  if (presenter == nullptr) return Fail(ExitStatus::kNoScreen, error);
  return RunProgram(*presenter, parsed.options.contains("--sonify"));
}

}  // namespace traccia
