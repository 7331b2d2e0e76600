// SPDX-License-Identifier: GPL-2.0-or-later
// The entry of the page: the interactive program on the browser's presenter, with no command line.
#include "app/make_presenter.h"
#include "app/run_program.h"
#include "presenters/browser/browser_presenter.h"

int main() {
  traccia::PresenterRequest request;
  request.kind = traccia::PresenterKind::kBrowser;
  std::string error;
  std::unique_ptr<traccia::Presenter> presenter = traccia::MakePresenter(std::move(request), &error);
  return traccia::RunProgram(*presenter, traccia::PageAsksToSonify());
}
