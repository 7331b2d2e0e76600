// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as a replay script, and its keys typed into the console: parsing ends with steps or
// with an error inside the text, and no key sequence moves the cursor out of the window or
// makes a line longer than asked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "presenters/headless/key_script.h"
#include "machine/text_console.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

class ScriptPresenter : public traccia::Presenter {
 public:
  explicit ScriptPresenter(const std::vector<traccia::ScriptStep>& steps) : steps_(steps) {}
  std::optional<traccia::Key> WaitKey(const traccia::Display&) override {
    while (next_ < steps_.size() && steps_[next_].snap) ++next_;
    if (next_ == steps_.size()) return std::nullopt;
    return steps_[next_++].key;
  }
  void Sleep(int, const traccia::Display&) override {}
  void StartTone(int) override {}
  void StopTone() override {}

 private:
  const std::vector<traccia::ScriptStep>& steps_;
  std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const KeyScript script = ParseKeyScript(text);
  if (!script.error.empty()) {
    Check(script.steps.empty());
    Check(script.errorLine >= 1 && script.errorColumn >= 1);
    Check(static_cast<std::size_t>(script.errorColumn) <= size + 1);
    return 0;
  }
  Check(script.steps.size() <= size);

  Display display;
  ScriptPresenter presenter(script.steps);
  TextConsole console(display, presenter);
  // A small window shows wrapping, scrolling and Backspace across rows within few keys.
  const int left = size > 0 ? data[0] % 80 + 1 : 1;
  console.SetTextWindow(left, 20, left + 3 > 80 ? 80 : left + 3, 22);
  for (int round = 0; !console.InputEnded(); ++round) {
    if (round % 3 == 2) {
      console.WaitKey();
    } else {
      Check(console.ReadLine(round % 7).size() <= static_cast<std::size_t>(round % 7));
    }
    Check(display.cursorColumn >= left - 1 && display.cursorColumn <= 79 && display.cursorColumn < left + 3);
    Check(display.cursorRow >= 19 && display.cursorRow <= 21);
  }
  return 0;
}
