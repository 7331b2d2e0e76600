// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/headless/headless_presenter.h"

#include <utility>

#include "presenters/headless/snapshot.h"

namespace traccia {

namespace {
// Plays a key script against the program and writes what happens to files. WaitKey takes the
// snapshots due before a key and then hands out that key, while pauses and tones go to the log
// with the virtual time. Failed writes do not stop the run: the first one is kept in writeFailure_
// and reported by Finish.
constexpr int kLongPauseMs = 1000;
}  // namespace

HeadlessPresenter::HeadlessPresenter(std::unique_ptr<KeyScriptReader> script, std::unique_ptr<ReplayFiles> files)
    : script_(std::move(script)), files_(std::move(files)) {}

void HeadlessPresenter::Snapshot(const std::string& name, const Display& display) {
  std::string error;
  if (!snapshots_.Write(*files_, name, display, &error) && writeFailure_.empty()) writeFailure_ = error;
  files_->Keep(name, display);
}

void HeadlessPresenter::Log(const std::string& event) {
  std::string error;
  if (!files_->Log(std::to_string(nowMs_) + ' ' + event + '\n', &error) && writeFailure_.empty()) {
    writeFailure_ = error;
  }
}

void HeadlessPresenter::TakePendingSnapshots(const Display& display) {
  // Peek leaves a key step in place for WaitKey. The name is used before Next, which moves the
  // script past the step that the pointer refers to.
  for (const ScriptStep* step; (step = script_->Peek()) != nullptr && step->snap;) {
    Snapshot(step->snapName, display);
    script_->Next();
  }
}

std::optional<Key> HeadlessPresenter::WaitKey(const Display& display) {
  if (inputEnded_) return std::nullopt;
  TakePendingSnapshots(display);
  if (std::optional<ScriptStep> step = script_->Next()) return step->key;
  // Later calls return at the top, so the end snapshot is taken only once.
  inputEnded_ = true;
  Snapshot(std::string(kEndSnapshot), display);
  return std::nullopt;
}

void HeadlessPresenter::Sleep(int ms, const Display& display) {
  // Logged before the clock moves, so the line bears the time at which the pause starts.
  Log("pause " + std::to_string(ms));
  if (ms >= kLongPauseMs) Snapshot(std::string(kPauseSnapshotLead) + std::to_string(++longPauses_), display);
  if (ms > 0) nowMs_ += ms;
}

void HeadlessPresenter::StartTone(int hz) { Log("tone " + std::to_string(hz)); }

void HeadlessPresenter::StopTone() { Log("tone off"); }

bool HeadlessPresenter::Finish(const Display& display, std::string* error) {
  if (!inputEnded_) {
    TakePendingSnapshots(display);
    Snapshot(std::string(kEndSnapshot), display);
  }
  std::string closeError;
  // Closed after the last snapshot, and before the failures are looked at, so that a failed close
  // is reported too.
  if (!files_->Close(&closeError) && writeFailure_.empty()) writeFailure_ = closeError;
  if (!writeFailure_.empty()) {
    *error = writeFailure_;
    return false;
  }
  if (!script_->Error().empty()) {
    *error = script_->ErrorMessage();
    return false;
  }
  return true;
}

}  // namespace traccia
