// SPDX-License-Identifier: GPL-2.0-or-later
// traccia [--display=auto|terminal|window] [--graphics=PROTOCOL] [--scale N]: the program for a user.
#include <charconv>
#include <cstdlib>

#include "app/arguments.h"
#include "app/commands.h"
#include "app/make_presenter.h"
#include "app/run_program.h"

namespace traccia {

namespace {

// The option, else the environment variable, else "".
std::string Setting(const ParsedArguments& parsed, const std::string& option, const char* variable) {
  if (const auto found = parsed.options.find(option); found != parsed.options.end()) return found->second;
  const char* value = std::getenv(variable);
  return value == nullptr ? "" : value;
}

bool ReadRequest(const ParsedArguments& parsed, PresenterRequest* request, std::string* error) {
  const std::string display = Setting(parsed, "--display", "TRACCIA_DISPLAY");
  if (display.empty()) {
    request->kind = kDefaultPresenter;
  } else if (display == "auto") {
    request->kind = PresenterKind::kAuto;
  } else if (display == "terminal") {
    request->kind = PresenterKind::kTerminal;
  } else if (display == "window") {
    request->kind = PresenterKind::kWindow;
  } else {
    *error = "unknown display '" + display + "': use auto, terminal or window";
    return false;
  }
  request->options.graphics = Setting(parsed, "--graphics", "TRACCIA_GRAPHICS");
  const std::string& graphics = request->options.graphics;
  if (!graphics.empty() && graphics != "kitty" && graphics != "sixel" && graphics != "iterm2" &&
      graphics != "symbols") {
    *error = "unknown graphics '" + graphics + "': use kitty, sixel, iterm2 or symbols";
    return false;
  }
  if (const auto found = parsed.options.find("--scale"); found != parsed.options.end()) {
    const std::string& text = found->second;
    int& scale = request->options.scale;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (failed != std::errc() || end != text.data() + text.size() || scale < 1 || scale > 16) {
      *error = "--scale must be a whole number from 1 to 16";
      return false;
    }
  }
  return true;
}

}  // namespace

int RunInteractiveCommand(const std::vector<std::string>& args) {
  const ParsedArguments parsed = ParseArguments(args, {"--display", "--graphics", "--scale"});
  if (!parsed.error.empty()) return Fail(ExitStatus::kUsage, parsed.error + "; see 'traccia --help'");
  if (!parsed.positionals.empty()) {
    return Fail(ExitStatus::kUsage, "unknown command '" + parsed.positionals[0] + "'; see 'traccia --help'");
  }
  PresenterRequest request;
  std::string error;
  if (!ReadRequest(parsed, &request, &error)) return Fail(ExitStatus::kUsage, error);
  std::unique_ptr<Presenter> presenter = MakePresenter(std::move(request), &error);
  if (presenter == nullptr) return Fail(ExitStatus::kNoScreen, error);
  return RunProgram(*presenter);
}

}  // namespace traccia
