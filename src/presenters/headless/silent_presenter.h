// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/presenter.h"

namespace traccia {

// For a plot that is drawn and saved, never shown: no keys, no time, no sound.
class SilentPresenter : public Presenter {
 public:
  std::optional<Key> WaitKey(const Display&) override { return std::nullopt; }
  void Sleep(int, const Display&) override {}
  void StartTone(int) override {}
  void StopTone() override {}
};

}  // namespace traccia
