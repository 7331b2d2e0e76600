// SPDX-License-Identifier: GPL-2.0-or-later
// MakePresenter of the page, which is built with its own presenter alone.
#include "app/make_presenter.h"

#include "presenters/browser/browser_presenter.h"

namespace traccia {

std::unique_ptr<Presenter> MakePresenter(PresenterRequest request, std::string* error) {
  if (request.kind == PresenterKind::kBrowser) return std::make_unique<BrowserPresenter>();
  *error = "the page shows only the browser display";
  return nullptr;
}

}  // namespace traccia
