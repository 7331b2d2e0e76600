// SPDX-License-Identifier: GPL-2.0-or-later
// The window presenter as a loadable module, so that only a program that shows a window maps SDL.
#include <memory>

#include "machine/presenter_module.h"
#include "presenters/window/window_presenter.h"

traccia::Presenter* TracciaOpenPresenter(const char* /*graphics*/, int scale, bool plotOnly,
                                         void (*releaseBeforeLostScreen)(), bool (*endedElsewhere)(),
                                         std::string* error) {
  auto presenter = std::make_unique<traccia::WindowPresenter>(
      traccia::WindowOptions{scale, plotOnly, releaseBeforeLostScreen, endedElsewhere});
  if (!presenter->Open(error)) return nullptr;
  return presenter.release();
}
