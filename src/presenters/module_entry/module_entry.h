// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "machine/presenter.h"

namespace traccia {

// What the command line asks of an interactive presenter, handed whole to its module's entry:
// each module reads the members that concern it, so that a new option is a member here and
// its use in one module, and no other module changes.
struct PresenterOptions {
  std::string graphics;   // terminal pictures: "" to detect, or kitty, sixel, iterm2, symbols
  int scale = 0;          // window: the starting whole scale, 0 for the largest that fits
  bool plotOnly = false;  // window: shown only while graphics mode is on (the plot of auto mode)
  // What the two calls below are given: the presenter that shares the program with this one
  // (auto mode's terminal), so that they need no state of their own.
  void* context = nullptr;
  // window: called when its screen is lost, just before the program ends (the terminal of auto
  // mode given back at once); null when there is nothing to give back.
  void (*releaseBeforeLostScreen)(void* context) = nullptr;
  // window: asked while it waits, whether the program must end meanwhile (auto mode: a signal,
  // Ctrl-C or the terminal's end, which the terminal sees); null when nothing else can end it.
  bool (*endedElsewhere)(void* context) = nullptr;
};

}  // namespace traccia

// The interactive presenters are modules loaded only when used, so that their libraries
// (terminfo, libsixel, SDL2) are never mapped by the batch commands. Each defines this entry:
// a presenter, or nullptr with the reason it cannot open.
extern "C" __attribute__((visibility("default"))) traccia::Presenter* TracciaOpenPresenter(
    const traccia::PresenterOptions& options, std::string* error);

namespace traccia {

using OpenPresenterFunction = decltype(&TracciaOpenPresenter);
constexpr const char* kOpenPresenterSymbol = "TracciaOpenPresenter";

}  // namespace traccia
