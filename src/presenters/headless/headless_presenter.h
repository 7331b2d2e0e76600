#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "devices/display.h"
#include "presenters/headless/key_script.h"
#include "devices/presenter.h"

namespace traccia {

// Runs the program without a terminal: keys come from a script, time is a virtual clock that
// only pauses move, and what a user would see and hear goes to files in an output folder:
// snapshots (see snapshot.h) and events.log, one line per pause and tone with the time in ms.
class HeadlessPresenter : public Presenter {
 public:
  // outDir must exist; Open() then creates events.log in it.
  HeadlessPresenter(std::vector<ScriptStep> steps, std::string outDir);

  bool Open();  // false when events.log cannot be written

  // Takes the snapshots that wait for this point, then hands out the next key. When the script
  // has run out, takes the snapshot "end" and reports the end of input.
  std::optional<Key> WaitKey(const Display& display) override;
  // Pauses of a second or more are snapshotted as "pause-1", "pause-2", ... when they start.
  void Sleep(int ms, const Display& display) override;
  int64_t NowMs() const { return nowMs_; }  // the virtual clock
  void StartTone(int hz) override;
  void StopTone() override;

  // The snapshots still pending, then "end" (unless input ended, which took it already).
  // False, naming the first file that could not be written, when one could not.
  bool Finish(const Display& display, std::string* error) override;

  bool InputEnded() const { return inputEnded_; }

 private:
  void TakePendingSnapshots(const Display& display);
  void Snapshot(const std::string& name, const Display& display);
  void Log(const std::string& event);

  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  std::string outDir_;
  std::ofstream log_;
  int64_t nowMs_ = 0;
  int longPauses_ = 0;
  bool inputEnded_ = false;
  std::string writeFailure_;
};

}  // namespace traccia
