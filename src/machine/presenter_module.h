// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "machine/presenter.h"

// The interactive presenters are modules loaded only when used, so that their libraries
// (ncurses, libsixel, SDL2) are never mapped by the batch commands. Each defines this entry,
// given what the command line asks of a presenter as plain values, each module reading those
// that concern it: a presenter, or nullptr with the reason it cannot open.
//   graphics: terminal pictures, "" to detect, or kitty, sixel, iterm2, symbols
//   scale: window, the starting whole scale, 0 for the largest that fits
//   plotOnly: window, shown only while graphics mode is on (the plot of auto mode)
//   releaseBeforeLostScreen: window, called when its screen is lost, just before the program
//     ends (the terminal of auto mode given back at once); null when there is nothing to give
//   endedElsewhere: window, asked while it waits whether the program must end meanwhile (auto
//     mode: a signal, Ctrl-C or the terminal's end, which the terminal sees); null when nothing
//     else can end it
extern "C" __attribute__((visibility("default"))) traccia::Presenter* TracciaOpenPresenter(
    const char* graphics, int scale, bool plotOnly, void (*releaseBeforeLostScreen)(), bool (*endedElsewhere)(),
    std::string* error);

namespace traccia {

using OpenPresenterFunction = decltype(&TracciaOpenPresenter);
constexpr const char* kOpenPresenterSymbol = "TracciaOpenPresenter";

}  // namespace traccia
