// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "devices/presenter.h"

namespace traccia {

// What the command line asks of an interactive presenter.
struct PresenterOptions {
  std::string graphics;    // terminal pictures: "" to detect, or kitty, sixel, iterm2, symbols
  int scale = 0;           // window: the starting whole scale, 0 for the largest that fits
  bool plotOnly = false;   // window: shown only while graphics mode is on (the plot of auto mode)
  // window: called when its screen is lost, just before the program ends (the terminal of auto
  // mode given back at once); null when there is nothing to give back.
  void (*releaseBeforeLostScreen)() = nullptr;
  // window: asked while it waits, whether the program must end meanwhile (auto mode: a signal,
  // Ctrl-C or the terminal's end, which the terminal sees); null when nothing else can end it.
  bool (*endedElsewhere)() = nullptr;
};

// The interactive presenters are modules loaded only when used, so that their libraries
// (ncurses, libsixel, SDL2) are never mapped by the batch commands. Each exports this function:
// a presenter, or nullptr with the reason it cannot open.
using OpenPresenterFunction = Presenter* (*)(const PresenterOptions& options, std::string* error);
constexpr const char* kOpenPresenterSymbol = "TracciaOpenPresenter";

}  // namespace traccia

// Defines the exported entry of a presenter module: TRACCIA_PRESENTER_MODULE(OpenTerminalPresenter).
#define TRACCIA_PRESENTER_MODULE(open)                                                              \
  extern "C" __attribute__((visibility("default"))) traccia::Presenter* TracciaOpenPresenter(     \
      const traccia::PresenterOptions& options, std::string* error) {                               \
    return open(options, error);                                                                    \
  }
