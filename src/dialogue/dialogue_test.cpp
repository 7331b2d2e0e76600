#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "devices/devices.h"
#include "devices/presenter.h"

namespace traccia {
namespace {

// Keys from a list, then the end of input; time passes only in Sleep.
class ListPresenter : public Presenter {
 public:
  explicit ListPresenter(std::deque<Key> keys) : keys_(std::move(keys)) {}
  std::optional<Key> WaitKey(const Display&) override {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Sleep(int ms, const Display&) override { now_ += ms; }
  void StartTone(int) override {}
  void StopTone() override {}

 private:
  std::deque<Key> keys_;
  int64_t now_ = 0;
};

// '\n' is Enter, '\x1b' Esc, '<' and '>' the left and right arrows.
std::deque<Key> Keys(const std::string& typed) {
  std::deque<Key> keys;
  for (char c : typed) {
    if (c == '\n') {
      keys.push_back(Key::Character(keys::kEnter));
    } else if (c == '<') {
      keys.push_back(Key::Extended(keys::kScanLeft));
    } else if (c == '>') {
      keys.push_back(Key::Extended(keys::kScanRight));
    } else {
      keys.push_back(Key::Character(static_cast<uint8_t>(c)));
    }
  }
  return keys;
}

int RunOn(std::deque<Key> keys) {
  ListPresenter presenter(std::move(keys));
  Devices devices(presenter);
  return StatusCode(RunDialogue(devices));
}

// Input may end at any key of a session, in any question or in the plot: the dialogue must
// then stop with status 3 instead of asking again for ever. Only the whole session ends with 0.
TEST(RunDialogue, InputEndingAnywhereStopsWithStatus3) {
  const std::string session =
      "12\n2\n\nw\nsqrt(w)\n1\n1\n-1\n1\n"  // rejected answers, then a failed sampling
      "2\nw\nw*w\n0\n2\n<<>\x1b\n"          // two curves, the crosshair, yes to a new domain
      "x\n1\n1\n3\n\x1bn\n\n"               // only the domain asked, then start again
      "1\nsin(w)\n-3\n3\n\x1bn\nN\n";
  const std::deque<Key> keys = Keys(session);
  for (std::size_t count = 0; count < keys.size(); ++count) {
    EXPECT_EQ(RunOn(std::deque<Key>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count))), 3)
        << "input ended after " << count << " keys";
  }
  EXPECT_EQ(RunOn(keys), 0);
}

}  // namespace
}  // namespace traccia
