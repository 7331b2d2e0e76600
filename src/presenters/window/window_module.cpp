// SPDX-License-Identifier: GPL-2.0-or-later
// The window presenter as a loadable module, so that only a program that shows a window maps SDL.
#include <memory>

#include "devices/presenter_module.h"
#include "presenters/window/window_presenter.h"

namespace {

traccia::Presenter* OpenWindowPresenter(const traccia::PresenterOptions& options, std::string* error) {
  auto presenter = std::make_unique<traccia::WindowPresenter>(options);
  if (!presenter->Open(error)) return nullptr;
  return presenter.release();
}

}  // namespace

TRACCIA_PRESENTER_MODULE(OpenWindowPresenter)
