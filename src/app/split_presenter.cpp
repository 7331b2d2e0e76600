// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/split_presenter.h"

#include <utility>

namespace traccia {

SplitPresenter::SplitPresenter(std::unique_ptr<Presenter> text, std::unique_ptr<Presenter> graphics)
    : text_(std::move(text)), graphics_(std::move(graphics)), current_(text_.get()), lastEnded_(text_.get()) {
  // A window that never gets the focus (no window manager, as under tmux with DISPLAY set)
  // is driven from the terminal too.
  graphics_->TakeKeysAlsoFrom([text = text_.get()] { return text->TypedMeanwhile(); });
}

Presenter& SplitPresenter::For(const Display& display) {
  Presenter* wanted = display.graphicsMode ? graphics_.get() : text_.get();
  // Leaving the plot, its presenter is shown the text mode once, so that it can hide itself (a
  // plot-only window closes). The text presenter is never shown the plot: it keeps its screen.
  if (wanted != current_ && current_ == graphics_.get()) current_->Sleep(0, display);
  // Entering the plot, the text presenter is shown the text screen as it is now (the answer
  // that started the plot was never shown: no key was waited for since), so that it keeps
  // that, not the screen before it.
  if (wanted != current_ && current_ == text_.get()) {
    Display lastText = display;
    lastText.graphicsMode = false;
    current_->Sleep(0, lastText);
  }
  current_ = wanted;
  return *current_;
}

std::optional<Key> SplitPresenter::WaitKey(const Display& display) {
  Presenter& presenter = For(display);
  std::optional<Key> key = presenter.WaitKey(display);
  // The plot window gives up its wait when the terminal has ended the program: the status is
  // the terminal's.
  if (!key) lastEnded_ = &presenter == graphics_.get() && text_->EndedMeanwhile() ? text_.get() : &presenter;
  return key;
}

void SplitPresenter::Sleep(int ms, const Display& display) { For(display).Sleep(ms, display); }

void SplitPresenter::StartTone(int hz) { current_->StartTone(hz); }

void SplitPresenter::StopTone() {
  text_->StopTone();
  graphics_->StopTone();
}

bool SplitPresenter::Finish(const Display& display, std::string* error) {
  const bool graphicsKept = graphics_->Finish(display, error);
  return text_->Finish(display, error) && graphicsKept;
}

ExitStatus SplitPresenter::InputEndStatus() const { return lastEnded_->InputEndStatus(); }

}  // namespace traccia
