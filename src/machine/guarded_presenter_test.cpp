// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/guarded_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

namespace traccia {
namespace {

// A presenter whose graphics cannot be shown without more memory than there is.
class Starved : public Presenter {
 public:
  explicit Starved(int* finishes) : finishes_(finishes) {}
  std::optional<Key> WaitKey(const Display& display) override {
    if (display.graphicsMode) throw std::bad_alloc();
    return Key::Character('1');
  }
  void Sleep(int, const Display& display) override {
    if (display.graphicsMode) throw std::bad_alloc();
  }
  void StartTone(int) override { ++tones; }
  void StopTone() override {}
  bool Finish(const Display&, std::string*) override {
    ++*finishes_;
    return true;
  }
  ExitStatus InputEndStatus() const override { return ExitStatus::kInterrupted; }
  int tones = 0;

 private:
  int* finishes_;
};

// Until memory runs out it is the presenter itself; then input ends at once, the presenter is
// finished then and only then, and the end says why, with status 1.
TEST(GuardedPresenter, MemoryRunningOutEndsInputAndFinishesThePresenterOnce) {
  int finishes = 0;
  GuardedPresenter guarded(std::make_unique<Starved>(&finishes));
  Display display;
  EXPECT_EQ(guarded.WaitKey(display)->code, '1');
  EXPECT_EQ(guarded.InputEndStatus(), ExitStatus::kInterrupted);
  display.graphicsMode = true;
  guarded.Sleep(10, display);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(guarded.WaitKey(display).has_value());
  EXPECT_TRUE(guarded.EndedMeanwhile());
  guarded.StartTone(440);
  EXPECT_EQ(static_cast<Starved&>(guarded.Inner()).tones, 0);
  EXPECT_EQ(guarded.InputEndStatus(), ExitStatus::kNoScreen);
  std::string error;
  EXPECT_FALSE(guarded.Finish(display, &error));
  EXPECT_EQ(error, "out of memory");
  EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace traccia
