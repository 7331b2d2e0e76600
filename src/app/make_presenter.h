// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>

#include "app/presenter_registry.h"
#include "machine/presenter.h"
#include "presenters/module_entry/module_entry.h"
#ifndef __EMSCRIPTEN__  // the page has no scripts
#include "presenters/headless/key_script.h"
#endif

namespace traccia {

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
