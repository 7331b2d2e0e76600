// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/split_presenter.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace traccia
