// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "machine/presenter.h"

namespace traccia {

// The dialogue in one presenter and the plot in another: a terminal that shows no pixels
// hands the graphics screen to a window, which takes the keys while it is shown: its own, and
// those typed in the terminal meanwhile.
class SplitPresenter : public Presenter {
 public:
  SplitPresenter(std::unique_ptr<Presenter> text, std::unique_ptr<Presenter> graphics);

  std::optional<Key> WaitKey(const Display& display) override;
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override;
  void StopTone() override;
  bool Finish(const Display& display, std::string* error) override;
  ExitStatus InputEndStatus() const override;

 private:
  Presenter& For(const Display& display);

  std::unique_ptr<Presenter> text_;
  std::unique_ptr<Presenter> graphics_;
  Presenter* current_;    // the one that shows the display now, and gets the tones
  Presenter* lastEnded_;  // the one whose input ended
};

}  // namespace traccia
