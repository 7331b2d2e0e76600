// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/type_ahead.h"

#include <gtest/gtest.h>

#include <string>

namespace traccia {
namespace {

std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

const std::string kRight = "\x1b[C";

TEST(AppendTypedAhead, BusyKeepsFifteenKeysCountingThoseWaiting) {
  const struct {
    std::string typed;  // already waiting
    std::string bytes;  // read now
    std::string expected;
  } cases[] = {
      {"", Repeated(kRight, 40), Repeated(kRight, 15)},
      {Repeated("a", 10), Repeated(kRight, 40), Repeated("a", 10) + Repeated(kRight, 5)},
      // A lone Esc may begin a sequence: it waits for what follows it, as any such start.
      {Repeated("a", 15), "\x1b", Repeated("a", 15) + "\x1b"},
      {Repeated("a", 20), "b", Repeated("a", 20)},  // more waited than the buffer holds: nothing more
      // Ctrl-C, Ctrl-Z and a late answer are no keys: kept however full.
      {Repeated("a", 15), "b\x03" "c\x1a\x1b[?62;4c", Repeated("a", 15) + "\x03\x1a\x1b[?62;4c"},
      // A sequence begun in the last read is ended by this one, and counts as one key now.
      {Repeated("a", 14) + "\x1b[", "C" + kRight, Repeated("a", 14) + kRight},
      // The start of a sequence waits for its end, whatever the count.
      {Repeated("a", 3), "b\x1b[", Repeated("a", 3) + "b\x1b["},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    std::string typed = c.typed;
    AppendTypedAhead(typed, c.bytes, true);
    EXPECT_EQ(typed, c.expected);
  }
}

TEST(AppendTypedAhead, WaitingForAKeyEveryByteIsKept) {
  std::string typed = Repeated("a", 20);
  AppendTypedAhead(typed, Repeated(kRight, 40), false);
  EXPECT_EQ(typed, Repeated("a", 20) + Repeated(kRight, 40));
}

}  // namespace
}  // namespace traccia
