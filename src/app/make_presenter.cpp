// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/make_presenter.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "app/module_loader.h"
#include "app/split_presenter.h"
#include "presenters/headless/headless_presenter.h"
#include "presenters/headless/replay_folder.h"
#include "presenters/text/text_presenter.h"

namespace traccia {

namespace {

bool HasTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool HasGraphicalDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The presenter of that kind from its module.
std::unique_ptr<Presenter> OpenModule(PresenterKind kind, const PresenterOptions& options, std::string* error) {
  return OpenPresenterModule(std::string(PresenterOfKind(kind).module), options, error);
}

// The dialogue in the terminal; the plot there too when it shows pixels, else in a window
// that opens for the plot, else as the terminal's symbols. With no terminal, all in a window.
std::unique_ptr<Presenter> MakeAutoPresenter(const PresenterOptions& options, std::string* error) {
  if (!HasTerminal()) {
    if (!HasGraphicalDisplay()) {
      *error = "cannot open the graphics screen: no terminal and no graphical display";
      return nullptr;
    }
    return OpenModule(PresenterKind::kWindow, options, error);
  }
  std::unique_ptr<Presenter> terminal = OpenModule(PresenterKind::kTerminal, options, error);
  // A terminal that cannot be drawn on (TERM=dumb, Emacs' shell, a printing terminal) can still
  // take plain lines.
  if (terminal == nullptr) return std::make_unique<TextPresenter>();
  if (terminal->ShowsPixels() || !HasGraphicalDisplay()) return terminal;
  PresenterOptions plotWindow = options;
  plotWindow.plotOnly = true;
  // Should the window's X server go, the terminal is given back before the program ends; while
  // the plot window has the keys, the terminal still ends the program on a signal, Ctrl-C or its
  // own end. The terminal outlives the window: the split presenter holds both.
  plotWindow.context = terminal.get();
  plotWindow.releaseBeforeLostScreen = [](void* context) { static_cast<Presenter*>(context)->ReleaseNow(); };
  plotWindow.endedElsewhere = [](void* context) { return static_cast<Presenter*>(context)->EndedMeanwhile(); };
  std::string windowError;
  std::unique_ptr<Presenter> window = OpenModule(PresenterKind::kWindow, plotWindow, &windowError);
  if (window == nullptr) return terminal;  // the symbols, then
  return std::make_unique<SplitPresenter>(std::move(terminal), std::move(window));
}

}  // namespace

std::unique_ptr<Presenter> MakePresenter(PresenterRequest request, std::string* error) {
  switch (request.kind) {
    case PresenterKind::kHeadless: {
      auto folder = std::make_unique<ReplayFolder>();
      if (!folder->Open(request.outDir, error)) return nullptr;
      return std::make_unique<HeadlessPresenter>(std::move(request.script), std::move(folder));
    }
    case PresenterKind::kTerminal:
      if (!HasTerminal()) {
        *error = "--display=terminal needs a terminal on standard input and output";
        return nullptr;
      }
      return OpenModule(PresenterKind::kTerminal, request.options, error);
    case PresenterKind::kWindow:
      return OpenModule(PresenterKind::kWindow, request.options, error);
    case PresenterKind::kAuto:
      return MakeAutoPresenter(request.options, error);
    case PresenterKind::kText:
      return std::make_unique<TextPresenter>();
    case PresenterKind::kBrowser:
      *error = "the browser display runs only in the page";
      return nullptr;
  }
  return nullptr;
}

}  // namespace traccia
