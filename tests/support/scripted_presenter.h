// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The presenter of the unit tests: keys in the notation of replay scripts ("1\nsin(w)\n<Left>",
// "<snap plot>"), a clock that only pauses move, and what the program asked for kept in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/presenter.h"
#include "presenters/headless/key_script.h"

namespace traccia::support {

// The steps of a script that must be well formed; a malformed one fails the test.
std::vector<ScriptStep> ScriptSteps(std::string_view script);
// text repeated times times: Repeated("<Right>", 60).
std::string Repeated(std::string_view text, int times);

class ScriptedPresenter : public Presenter {
 public:
  explicit ScriptedPresenter(std::string_view script = "");
  explicit ScriptedPresenter(std::vector<ScriptStep> steps);

  void Type(std::string_view script);  // more keys at the end
  bool AllKeysTaken() const { return next_ == steps_.size(); }

  // Takes the snapshots that wait for this point, then hands out the next key.
  std::optional<Key> WaitKey(const Display& display) override;
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override;
  void StopTone() override;

  struct Snapshot {
    std::string name;
    Display display;
  };
  std::vector<Snapshot> snapshots;   // in the order they were taken
  std::vector<std::string> events;   // "TIME pause MS", "TIME tone HZ", "TIME tone off"
  int waits = 0;                     // WaitKey calls, the one that found no key included
  int64_t nowMs = 0;
  std::function<void()> onWaitKey;   // called at every wait, before the key is handed out
  bool logEvents = true;             // off where a test counts the memory in use

 private:
  void Log(const std::string& event);

  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
};

}  // namespace traccia::support
