// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The presenter of the unit tests: the headless presenter on keys in the notation of replay
// scripts ("1\nsin(w)\n<Left>", "<snap plot>") or on steps, its files, events and snapshots'
// screens kept in memory.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presenters/headless/headless_presenter.h"
#include "presenters/headless/key_script.h"
#include "presenters/headless/replay_memory.h"

namespace traccia::support {

// The steps of a script that must be well formed; a malformed one fails the test.
std::vector<ScriptStep> ScriptSteps(std::string_view script);
// text repeated times times: Repeated("<Right>", 60).
std::string Repeated(std::string_view text, int times);

class HeadlessInMemory : public HeadlessPresenter {
 public:
  explicit HeadlessInMemory(std::string_view script = "");
  explicit HeadlessInMemory(std::vector<ScriptStep> steps);

  void Type(std::string_view script);  // more keys at the end
  bool AllKeysTaken() const { return keys_->Peek() == nullptr; }

  // Counts the wait and calls onWaitKey, then waits as the headless presenter does.
  std::optional<Key> WaitKey(const Display& display) override;

  ReplayMemory& Files() const { return *files_; }
  const std::vector<ReplayMemory::Snapshot>& Snapshots() const { return files_->snapshots; }
  const std::vector<std::string>& Events() const { return files_->events; }

  int waits = 0;                    // WaitKey calls, the one that found no key included
  std::function<void()> onWaitKey;  // called at every wait, before the key is handed out

 private:
  HeadlessInMemory(KeyScriptReader* keys, ReplayMemory* files);  // owned by the presenter

  KeyScriptReader* keys_;
  ReplayMemory* files_;
};

}  // namespace traccia::support
