// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/split_presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_in_memory.h"

namespace traccia {
namespace {

using support::HeadlessInMemory;

// What the display was in when a presenter was last shown it to pause on.
class Pausing : public HeadlessInMemory {
 public:
  using HeadlessInMemory::HeadlessInMemory;
  void Sleep(int ms, const Display& display) override {
    pausedOn.push_back(display);
    HeadlessInMemory::Sleep(ms, display);
  }
  std::vector<Display> pausedOn;
};

// The terminal keeps its own screen while a window shows the plot, shown the text screen as it
// was when the plot began (with the answer that began it); and the window is shown the text
// mode once when the plot ends, so that it can close.
TEST(SplitPresenter, TextAndGraphicsGoEachToTheirOwnPresenter) {
  auto textOwned = std::make_unique<Pausing>("ab");
  auto graphicsOwned = std::make_unique<HeadlessInMemory>("<Right><Esc>");
  Pausing& text = *textOwned;
  HeadlessInMemory& graphics = *graphicsOwned;
  SplitPresenter split(std::move(textOwned), std::move(graphicsOwned));
  Display display;

  EXPECT_EQ(split.WaitKey(display)->code, 'a');
  display.Cell(10, 20) = {'3', 0x1E};  // "destra = 3", typed and then the plot
  display.graphicsMode = true;
  EXPECT_EQ(split.WaitKey(display)->code, 77);  // the plot's keys come from the window
  split.StartTone(220);                          // so does its beep
  split.Sleep(400, display);
  split.StopTone();
  EXPECT_EQ(split.WaitKey(display)->code, 27);
  EXPECT_EQ(text.waits, 1);
  EXPECT_EQ(text.Events(), (std::vector<std::string>{"0 pause 0", "0 tone off"}));
  ASSERT_EQ(text.pausedOn.size(), 1u);
  EXPECT_FALSE(text.pausedOn[0].graphicsMode);
  EXPECT_EQ(text.pausedOn[0].Cell(10, 20).character, '3');
  EXPECT_EQ(graphics.Events(), (std::vector<std::string>{"0 tone 220", "0 pause 400", "400 tone off"}));

  display.graphicsMode = false;
  EXPECT_EQ(split.WaitKey(display)->code, 'b');
  EXPECT_EQ(graphics.Events().back(), "400 pause 0");
  EXPECT_EQ(graphics.waits, 2);

  EXPECT_FALSE(split.WaitKey(display).has_value());
  EXPECT_EQ(split.InputEndStatus(), ExitStatus::kInputEnded);
}

// A terminal with keys typed while the window shows the plot.
class Typing : public HeadlessInMemory {
 public:
  using HeadlessInMemory::HeadlessInMemory;
  std::optional<Key> TypedMeanwhile() override {
    if (typed.empty()) return std::nullopt;
    const Key key = typed.front();
    typed.erase(typed.begin());
    return key;
  }
  std::vector<Key> typed;
};

// A window that takes the keys from elsewhere before its own, as one that has no focus.
class Unfocused : public HeadlessInMemory {
 public:
  using HeadlessInMemory::HeadlessInMemory;
  void TakeKeysAlsoFrom(std::function<std::optional<Key>()> source) override { elsewhere = std::move(source); }
  std::optional<Key> WaitKey(const Display& display) override {
    if (elsewhere)
      if (const std::optional<Key> key = elsewhere()) return key;
    return HeadlessInMemory::WaitKey(display);
  }
  std::function<std::optional<Key>()> elsewhere;
};

// While the window shows the plot, keys typed in the terminal drive it, one at a time: those
// typed after the plot has ended stay the terminal's.
TEST(SplitPresenter, TheTerminalsKeysDriveThePlotsWindow) {
  auto textOwned = std::make_unique<Typing>("n");
  auto graphicsOwned = std::make_unique<Unfocused>("<Esc>");
  Typing& text = *textOwned;
  SplitPresenter split(std::move(textOwned), std::move(graphicsOwned));
  Display display;
  display.graphicsMode = true;
  text.typed = {Key::Extended(keys::kScanLeft), Key::Extended(keys::kScanRight)};
  EXPECT_EQ(split.WaitKey(display)->code, keys::kScanLeft);
  EXPECT_EQ(text.typed.size(), 1u);
  EXPECT_EQ(split.WaitKey(display)->code, keys::kScanRight);
  EXPECT_EQ(split.WaitKey(display)->code, 27);  // the window's own
  display.graphicsMode = false;
  EXPECT_EQ(split.WaitKey(display)->code, 'n');
}

}  // namespace
}  // namespace traccia
