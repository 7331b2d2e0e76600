// SPDX-License-Identifier: GPL-2.0-or-later
// The entry that traccia looks up when it loads traccia-terminal.so.
#include "presenters/module_entry/module_entry.h"
#include "presenters/terminal/terminal_presenter.h"

traccia::Presenter* TracciaOpenPresenter(const traccia::PresenterOptions& options, std::string* error) {
  return traccia::OpenTerminalPresenter(options.graphics.c_str(), error);
}
