// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/split_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/scripted_presenter.h"

namespace traccia {
namespace {

using support::ScriptedPresenter;

// The terminal keeps its own screen while a window shows the plot, and the window is shown the
// text mode once when the plot ends, so that it can close.
TEST(SplitPresenter, TextAndGraphicsGoEachToTheirOwnPresenter) {
  auto textOwned = std::make_unique<ScriptedPresenter>("ab");
  auto graphicsOwned = std::make_unique<ScriptedPresenter>("<Right><Esc>");
  ScriptedPresenter& text = *textOwned;
  ScriptedPresenter& graphics = *graphicsOwned;
  SplitPresenter split(std::move(textOwned), std::move(graphicsOwned));
  Display display;

  EXPECT_EQ(split.WaitKey(display)->code, 'a');
  display.graphicsMode = true;
  EXPECT_EQ(split.WaitKey(display)->code, 77);  // the plot's keys come from the window
  split.StartTone(220);                          // so does its beep
  split.Sleep(400, display);
  split.StopTone();
  EXPECT_EQ(split.WaitKey(display)->code, 27);
  EXPECT_EQ(text.waits, 1);
  EXPECT_EQ(text.events, (std::vector<std::string>{"0 tone off"}));
  EXPECT_EQ(graphics.events, (std::vector<std::string>{"0 tone 220", "0 pause 400", "400 tone off"}));

  display.graphicsMode = false;
  EXPECT_EQ(split.WaitKey(display)->code, 'b');
  EXPECT_EQ(graphics.events.back(), "400 pause 0");
  EXPECT_EQ(graphics.waits, 2);

  EXPECT_FALSE(split.WaitKey(display).has_value());
  EXPECT_EQ(split.InputEndStatus(), ExitStatus::kInputEnded);
}

}  // namespace
}  // namespace traccia
