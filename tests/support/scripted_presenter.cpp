// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <utility>

namespace traccia::support {

// Feeds scripted keys to a program and records what it does. Scripts become steps in one queue,
// which WaitKey consumes from the front while Type appends. Pauses and tones become events stamped
// with a simulated clock.
std::vector<ScriptStep> ScriptSteps(std::string_view script) {
  KeyScript parsed = ParseKeyScript(script);
  EXPECT_EQ(parsed.error, "") << "at " << parsed.errorLine << ":" << parsed.errorColumn;
  return std::move(parsed.steps);
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

ScriptedPresenter::ScriptedPresenter(std::string_view script) : steps_(ScriptSteps(script)) {}

ScriptedPresenter::ScriptedPresenter(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

void ScriptedPresenter::Type(std::string_view script) {
  for (ScriptStep& step : ScriptSteps(script)) steps_.push_back(std::move(step));
}

std::optional<Key> ScriptedPresenter::WaitKey(const Display& display) {
  ++waits;
  // Snaps after the last key are still taken, by the wait that then returns nullopt.
  for (; next_ < steps_.size() && steps_[next_].snap; ++next_) snapshots.push_back({steps_[next_].snapName, display});
  if (onWaitKey) onWaitKey();
  // Checked after the hook, so a key the hook appends with Type goes out in this same wait.
  if (next_ == steps_.size()) return std::nullopt;
  return steps_[next_++].key;
}

void ScriptedPresenter::Sleep(int ms, const Display&) {
  // Logged before the clock moves: at 100, Sleep(50) records "100 pause 50" and leaves 150.
  Log("pause " + std::to_string(ms));
  nowMs += ms;
}

void ScriptedPresenter::StartTone(int hz) { Log("tone " + std::to_string(hz)); }

void ScriptedPresenter::StopTone() { Log("tone off"); }

void ScriptedPresenter::Log(const std::string& event) {
  if (logEvents) events.push_back(std::to_string(nowMs) + " " + event);
}

}  // namespace traccia::support
