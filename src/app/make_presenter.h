#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devices/presenter_module.h"
#include "presenters/headless/key_script.h"

namespace traccia {

enum class PresenterKind {
  kSilent,    // traccia plot: nothing shown
  kHeadless,  // traccia replay: scripted keys, snapshots in a folder
  kAuto,      // the terminal when there is one, a window when there is a display
  kTerminal,
  kWindow,
};

struct PresenterRequest {
  PresenterKind kind = PresenterKind::kAuto;
  PresenterOptions options;         // the interactive presenters
  std::vector<ScriptStep> script;   // headless
  std::string outDir;               // headless: an existing folder
};

// The one place that knows every presenter. nullptr, with the reason, when the one asked for
// cannot be opened.
std::unique_ptr<Presenter> MakePresenter(PresenterRequest request, std::string* error);

}  // namespace traccia
