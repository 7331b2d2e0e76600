// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "machine/display.h"
#include "machine/presenter.h"
#include "presenters/headless/key_script.h"
#include "presenters/headless/replay_files.h"
#include "presenters/headless/snapshot.h"

namespace traccia {

// Runs the program without a terminal: keys come from a script, read as they are taken, time
// is a virtual clock that only pauses move, and what a user would see and hear goes to files:
// snapshots (see snapshot.h) and events.log, one line per pause and tone with the time in ms.
class HeadlessPresenter : public Presenter {
 public:
  HeadlessPresenter(std::unique_ptr<KeyScriptReader> script, std::unique_ptr<ReplayFiles> files);

  // Takes the snapshots that wait for this point, then hands out the next key. When the script
  // has run out, or turns out to be malformed, takes the snapshot "end" and ends the input.
  std::optional<Key> WaitKey(const Display& display) override;
  // Pauses of a second or more are snapshotted as "pause-1", "pause-2", ... when they start.
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override;
  void StopTone() override;
  // The snapshots still pending, then "end" (unless input ended, which took it already), and
  // events.log. False, with the reason, when a file could not be written or the script was
  // malformed: the first file's failure, else the script's error.
  bool Finish(const Display& display, std::string* error) override;
  bool InputEnded() const { return inputEnded_; }

 private:
  void TakePendingSnapshots(const Display& display);
  void Snapshot(const std::string& name, const Display& display);
  void Log(const std::string& event);

  std::unique_ptr<KeyScriptReader> script_;
  std::unique_ptr<ReplayFiles> files_;
  SnapshotWriter snapshots_;
  int64_t nowMs_ = 0;
  int longPauses_ = 0;
  bool inputEnded_ = false;
  std::string writeFailure_;
};

}  // namespace traccia
