// SPDX-License-Identifier: GPL-2.0-or-later
// The entry that traccia looks up when it loads traccia-terminal.so.
#include <memory>

#include "machine/guarded_presenter.h"
#include "presenters/module_entry/module_entry.h"
#include "presenters/terminal/terminal_presenter.h"

// Memory running out in the terminal (a picture as large as it claims) ends the program with
// the terminal given back, here, where the exception can be caught.
traccia::Presenter* TracciaOpenPresenter(const traccia::PresenterOptions& options, std::string* error) {
  std::unique_ptr<traccia::Presenter> terminal;
  try {
    terminal.reset(traccia::OpenTerminalPresenter(options.graphics.c_str(), error));
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return nullptr;
  }
  if (terminal == nullptr) return nullptr;
  return new traccia::GuardedPresenter(std::move(terminal));
}
