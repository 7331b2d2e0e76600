// SPDX-License-Identifier: GPL-2.0-or-later
#include <memory>

#include "app/commands.h"
#include "app/make_presenter.h"
#include "app/run_program.h"
#include "files/input_stream.h"
#include "presenters/headless/key_script.h"

namespace traccia {

namespace {

// A script in a file is checked through first (it is read twice, in constant memory), so that
// a malformed one runs nothing. A pipe or a device can be read only once, as the program takes
// its keys: only its first step is checked before the run, and an error further on ends the run
// where it is found. False, with the reason, when the script is refused now.
bool CheckScript(KeyScriptReader& script, std::string* error) {
  if (script.CanRewind()) {
    while (script.Next()) {
    }
  } else {
    script.Peek();
  }
  if (!script.Error().empty()) {
    *error = script.ErrorMessage();
    return false;
  }
  if (script.CanRewind() && !script.Rewind()) {
    *error = "cannot read the script again from its start";
    return false;
  }
  return true;
}

}  // namespace

// traccia replay SCRIPT --out DIR: the program on scripted keys, its screens and sounds as files.
int RunReplayCommand(const ParsedArguments& parsed) {
  if (parsed.positionals.size() != 1) return UsageError("replay", "give one SCRIPT");
  const std::string& scriptPath = parsed.positionals[0];
  const std::string& outDir = parsed.options.at("--out");
  if (outDir.empty()) return Fail(ExitStatus::kUsage, "--out needs a folder name");

  auto input = std::make_unique<InputStream>();
  std::string error;
  if (!input->Open(scriptPath, &error)) {
    return Fail(ExitStatus::kUsage, "cannot read the script '" + scriptPath + "': " + error);
  }
  auto script = std::make_unique<KeyScriptReader>(std::move(input), scriptPath);
  if (!CheckScript(*script, &error)) return Fail(ExitStatus::kUsage, error);

  PresenterRequest request;
  request.kind = PresenterKind::kHeadless;
  request.script = std::move(script);
  request.outDir = outDir;
  std::unique_ptr<Presenter> presenter = MakePresenter(std::move(request), &error);
  if (presenter == nullptr) return Fail(ExitStatus::kUsage, error);
  return RunProgram(*presenter, parsed.options.contains("--sonify"));
}

}  // namespace traccia
