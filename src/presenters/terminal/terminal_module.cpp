// SPDX-License-Identifier: GPL-2.0-or-later
// The entry that traccia looks up when it loads traccia-terminal.so.
#include "devices/presenter_module.h"
#include "presenters/terminal/terminal_presenter.h"

TRACCIA_PRESENTER_MODULE(traccia::OpenTerminalPresenter)
