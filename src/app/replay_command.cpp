#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/arguments.h"
#include "app/commands.h"
#include "dialogue/dialogue.h"
#include "platform/devices.h"
#include "platform/headless_presenter.h"
#include "platform/key_script.h"

namespace traccia {

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // A folder opens as a stream here but reads as empty; a pipe or a device is read like a file.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

// traccia replay SCRIPT --out DIR: the program on scripted keys, its screens and sounds as files.
int RunReplayCommand(const std::vector<std::string>& args) {
  ParsedArguments parsed = ParseArguments(args, {"--out"});
  if (!parsed.error.empty()) return UsageError(parsed.error);
  if (parsed.positionals.size() != 1 || !parsed.options.contains("--out")) {
    return UsageError("usage: traccia replay SCRIPT --out DIR");
  }
  const std::string& scriptPath = parsed.positionals[0];
  const std::string& outDir = parsed.options["--out"];

  std::optional<std::string> text = ReadWholeFile(scriptPath);
  if (!text) return UsageError("cannot read the script '" + scriptPath + "'");
  KeyScript script = ParseKeyScript(*text);
  if (!script.error.empty()) {
    return UsageError(scriptPath + ":" + std::to_string(script.errorLine) + ":" +
                      std::to_string(script.errorColumn) + ": " + script.error);
  }

  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  HeadlessPresenter presenter(std::move(script.steps), outDir);
  if (error || !presenter.Open()) return UsageError("cannot write in the folder '" + outDir + "'");

  Devices devices(presenter);
  int status = RunDialogue(devices);
  presenter.Finish(devices.display);
  if (!presenter.WriteFailure().empty()) return UsageError("cannot write '" + presenter.WriteFailure() + "'");
  if (presenter.InputEnded()) {
    std::fputs("traccia: input ended\n", stderr);
    return 3;
  }
  return status;
}

}  // namespace traccia
