#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/arguments.h"
#include "app/commands.h"
#include "app/make_presenter.h"
#include "app/run_program.h"
#include "presenters/headless/key_script.h"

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
  if (!parsed.error.empty()) return Fail(ExitStatus::kUsage, parsed.error);
  if (parsed.positionals.size() != 1 || !parsed.options.contains("--out")) {
    return Fail(ExitStatus::kUsage, "usage: traccia replay SCRIPT --out DIR");
  }
  const std::string& scriptPath = parsed.positionals[0];
  const std::string& outDir = parsed.options["--out"];

  std::optional<std::string> text = ReadWholeFile(scriptPath);
  if (!text) return Fail(ExitStatus::kUsage, "cannot read the script '" + scriptPath + "'");
  KeyScript script = ParseKeyScript(*text);
  if (!script.error.empty()) {
    return Fail(ExitStatus::kUsage, scriptPath + ":" + std::to_string(script.errorLine) + ":" +
                                        std::to_string(script.errorColumn) + ": " + script.error);
  }

  std::error_code created;
  std::filesystem::create_directories(outDir, created);
  if (created) return Fail(ExitStatus::kUsage, "cannot write in the folder '" + outDir + "'");
  PresenterRequest request;
  request.kind = PresenterKind::kHeadless;
  request.script = std::move(script.steps);
  request.outDir = outDir;
  std::string error;
  std::unique_ptr<Presenter> presenter = MakePresenter(std::move(request), &error);
  if (presenter == nullptr) return Fail(ExitStatus::kUsage, error);
  return RunProgram(*presenter);
}

}  // namespace traccia
