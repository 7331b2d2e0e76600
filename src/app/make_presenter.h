// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>

#include "devices/presenter_module.h"
#ifndef __EMSCRIPTEN__  // the page has no scripts
#include "presenters/headless/key_script.h"
#endif

namespace traccia {

enum class PresenterKind {
  kSilent,    // traccia plot: nothing shown
  kHeadless,  // traccia replay: scripted keys, snapshots in a folder
  kAuto,      // the terminal when there is one, a window when there is a display
  kTerminal,
  kWindow,
  kBrowser,   // the page in a browser tab: its one presenter
};

struct PresenterRequest {
  PresenterKind kind = PresenterKind::kAuto;
  PresenterOptions options;         // the interactive presenters
#ifndef __EMSCRIPTEN__
  std::unique_ptr<KeyScriptReader> script;  // headless
  std::string outDir;                       // headless: the output folder
#endif
};

// The one place that knows every presenter. nullptr, with the reason, when the one asked for
// cannot be opened.
std::unique_ptr<Presenter> MakePresenter(PresenterRequest request, std::string* error);

}  // namespace traccia
