// SPDX-License-Identifier: GPL-2.0-or-later
// The entry that traccia looks up when it loads traccia-terminal.so.
#include <memory>

#include "devices/guarded_presenter.h"
#include "devices/presenter_module.h"
#include "presenters/terminal/terminal_presenter.h"

// Memory running out in the terminal (a picture as large as it claims) ends the program with
// the terminal given back, here, where the exception can be caught.
traccia::Presenter* TracciaOpenPresenter(const char* graphics, int /*scale*/, bool /*plotOnly*/,
                                         void (* /*releaseBeforeLostScreen*/)(), bool (* /*endedElsewhere*/)(),
                                         std::string* error) {
  std::unique_ptr<traccia::Presenter> terminal;
  try {
    terminal.reset(traccia::OpenTerminalPresenter(graphics, error));
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return nullptr;
  }
  if (terminal == nullptr) return nullptr;
  return new traccia::GuardedPresenter(std::move(terminal));
}
