// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/headless_in_memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace traccia::support {

// Turns script text into steps and hands them to a headless presenter whose key reader and replay
// memory are allocated here; the base owns both, while the raw pointers kept beside it let Type
// append keys later.
std::vector<ScriptStep> ScriptSteps(std::string_view script) {
  KeyScript parsed = ParseKeyScript(script);
  // EXPECT records the failure without stopping, so the steps parsed are returned even then.
  EXPECT_EQ(parsed.error, "") << "at " << parsed.errorLine << ":" << parsed.errorColumn;
  return std::move(parsed.steps);
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

HeadlessInMemory::HeadlessInMemory(KeyScriptReader* keys, ReplayMemory* files)
    : HeadlessPresenter(std::unique_ptr<KeyScriptReader>(keys), std::unique_ptr<ReplayFiles>(files)),
      keys_(keys),
      files_(files) {}

HeadlessInMemory::HeadlessInMemory(std::string_view script) : HeadlessInMemory(ScriptSteps(script)) {}

HeadlessInMemory::HeadlessInMemory(std::vector<ScriptStep> steps)
    : HeadlessInMemory(new KeyScriptReader(std::move(steps)), new ReplayMemory) {}

void HeadlessInMemory::Type(std::string_view script) { keys_->Append(ScriptSteps(script)); }

std::optional<Key> HeadlessInMemory::WaitKey(const Display& display) {
  ++waits;
  // The hook runs before the base looks for a key, so keys it adds with Type can serve this same
  // wait.
  if (onWaitKey) onWaitKey();
  return HeadlessPresenter::WaitKey(display);
}

}  // namespace traccia::support
