// SPDX-License-Identifier: GPL-2.0-or-later
// The window presenter as a loadable module, so that only a program that shows a window maps SDL.
#include <memory>

#include "presenters/module_entry/module_entry.h"
#include "presenters/window/window_presenter.h"

traccia::Presenter* TracciaOpenPresenter(const traccia::PresenterOptions& options, std::string* error) {
  auto presenter = std::make_unique<traccia::WindowPresenter>(traccia::WindowOptions{
      options.scale, options.plotOnly, options.context, options.releaseBeforeLostScreen, options.endedElsewhere});
  if (!presenter->Open(error)) return nullptr;
  return presenter.release();
}
