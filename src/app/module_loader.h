// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>

#include "machine/presenter.h"
#include "presenters/module_entry/module_entry.h"

namespace traccia {

// Loads the presenter module traccia-NAME.so from beside the program, or from the program's
// library folder once installed, and opens its presenter. nullptr, with the reason, when the
// module is missing or its presenter cannot open.
std::unique_ptr<Presenter> OpenPresenterModule(const std::string& name, const PresenterOptions& options,
                                               std::string* error);

}  // namespace traccia
