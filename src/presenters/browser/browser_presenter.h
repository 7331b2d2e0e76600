// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/presenter.h"
#include "machine/shown_display.h"

namespace traccia {

// The program in a browser tab: the display drawn on the page's canvas, keys from the page's
// keyboard events, the tone through Web Audio (page.js). Waiting for a key or a pause gives
// the page back to the browser until the key comes or the time has passed.
// Whether the page's address asks for the crosshair's steps as tones (`?sonify`), which the
// page has in place of a command line.
bool PageAsksToSonify();

class BrowserPresenter final : public Presenter {
 public:
  std::optional<Key> WaitKey(const Display& display) override;
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override;
  void StopTone() override;
  // The last screen stays, with a line under it saying how to start again.
  bool Finish(const Display& display, std::string* error) override;

 private:
  // Draws the display unless it is what the canvas already shows.
  void Show(const Display& display);

  ShownDisplay shown_;
  std::vector<uint8_t> rgba_;
  std::vector<std::string> shownText_;
  bool toneOn_ = false;
};

}  // namespace traccia
