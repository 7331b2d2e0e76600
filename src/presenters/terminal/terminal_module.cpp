// SPDX-License-Identifier: GPL-2.0-or-later
// The entry that traccia looks up when it loads traccia-terminal.so.
#include "machine/presenter_module.h"
#include "presenters/terminal/terminal_presenter.h"

traccia::Presenter* TracciaOpenPresenter(const char* graphics, int /*scale*/, bool /*plotOnly*/,
                                         void (* /*releaseBeforeLostScreen*/)(), bool (* /*endedElsewhere*/)(),
                                         std::string* error) {
  return traccia::OpenTerminalPresenter(graphics, error);
}
