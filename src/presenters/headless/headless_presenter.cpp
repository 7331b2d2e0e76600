#include "presenters/headless/headless_presenter.h"

#include <utility>

#include "presenters/headless/snapshot.h"

namespace traccia {

namespace {
constexpr int kLongPauseMs = 1000;
}  // namespace

HeadlessPresenter::HeadlessPresenter(std::vector<ScriptStep> steps, std::string outDir)
    : steps_(std::move(steps)), outDir_(std::move(outDir)) {}

bool HeadlessPresenter::Open() {
  log_.open(outDir_ + "/events.log", std::ios::out | std::ios::trunc);
  return log_.is_open();
}

void HeadlessPresenter::Snapshot(const std::string& name, const Display& display) {
  if (!WriteSnapshot(outDir_, name, display) && writeFailure_.empty()) {
    writeFailure_ = outDir_ + "/" + name;
  }
}

void HeadlessPresenter::Log(const std::string& event) {
  log_ << nowMs_ << ' ' << event << '\n';
  log_.flush();
  if (!log_ && writeFailure_.empty()) writeFailure_ = outDir_ + "/events.log";
}

void HeadlessPresenter::TakePendingSnapshots(const Display& display) {
  for (; next_ < steps_.size() && steps_[next_].snap; ++next_) Snapshot(steps_[next_].snapName, display);
}

std::optional<Key> HeadlessPresenter::WaitKey(const Display& display) {
  if (inputEnded_) return std::nullopt;
  TakePendingSnapshots(display);
  if (next_ < steps_.size()) return steps_[next_++].key;
  inputEnded_ = true;
  Snapshot("end", display);
  return std::nullopt;
}

void HeadlessPresenter::Sleep(int ms, const Display& display) {
  Log("pause " + std::to_string(ms));
  if (ms >= kLongPauseMs) Snapshot("pause-" + std::to_string(++longPauses_), display);
  if (ms > 0) nowMs_ += ms;
}

void HeadlessPresenter::StartTone(int hz) { Log("tone " + std::to_string(hz)); }

void HeadlessPresenter::StopTone() { Log("tone off"); }

bool HeadlessPresenter::Finish(const Display& display, std::string* error) {
  if (!inputEnded_) {
    TakePendingSnapshots(display);
    Snapshot("end", display);
  }
  if (writeFailure_.empty()) return true;
  *error = "cannot write '" + writeFailure_ + "'";
  return false;
}

}  // namespace traccia
