// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/keyboard_buffer.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

Key Letter(int i) { return Key::Character(static_cast<uint8_t>('a' + i)); }

// Busy, the buffer keeps 15 keys and loses the ones typed after, in order; once a key is
// taken a place is free again.
TEST(KeyboardBuffer, BusyItKeepsFifteenKeysAndLosesTheRest) {
  KeyboardBuffer buffer;
  buffer.busy = true;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(buffer.Type(Letter(i)), i < 15) << i;
  EXPECT_EQ(buffer.Size(), 15u);
  EXPECT_EQ(buffer.Take()->code, 'a');
  EXPECT_TRUE(buffer.Type(Key::Character(keys::kEsc)));
  EXPECT_FALSE(buffer.Type(Letter(0)));
  for (int i = 1; i < 15; ++i) EXPECT_EQ(buffer.Take()->code, 'a' + i);
  EXPECT_EQ(buffer.Take()->code, keys::kEsc);  // the Esc typed once a place was free
  EXPECT_FALSE(buffer.Take().has_value());
  EXPECT_TRUE(buffer.Empty());
}

// Waiting for a key, the program takes each as it comes: a burst is kept whole, and it is
// only full for the keys typed once the program is busy again.
TEST(KeyboardBuffer, WaitingItKeepsEveryKey) {
  KeyboardBuffer buffer;
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(buffer.Type(Letter(i)));
  {
    const BusyPause beep(buffer.busy, 400);
    EXPECT_FALSE(buffer.Type(Letter(0)));
    {
      const BusyPause step(buffer.busy, 1);  // within the beep, still busy
      EXPECT_TRUE(buffer.busy);
    }
    EXPECT_TRUE(buffer.busy);
  }
  EXPECT_FALSE(buffer.busy);
  {
    const BusyPause step(buffer.busy, 1);  // a crosshair step's pause lets keys come
    EXPECT_FALSE(buffer.busy);
  }
  EXPECT_TRUE(buffer.Type(Letter(0)));
  EXPECT_EQ(buffer.Size(), 21u);
}

TEST(KeyboardBuffer, TheNewestKeyCanBeReplaced) {
  KeyboardBuffer buffer;
  EXPECT_EQ(buffer.Newest(), nullptr);
  buffer.Type(Key::PointerAt(1, 2));
  *buffer.Newest() = Key::PointerAt(3, 4);
  const std::optional<Key> taken = buffer.Take();
  ASSERT_TRUE(taken.has_value());
  EXPECT_TRUE(taken->pointer);
  EXPECT_EQ(taken->x, 3);
  EXPECT_TRUE(buffer.Empty());
}

TEST(KeepsTypedKey, FifteenWaitingWhileBusyIsFull) {
  EXPECT_TRUE(KeepsTypedKey(14, true));
  EXPECT_FALSE(KeepsTypedKey(15, true));
  EXPECT_TRUE(KeepsTypedKey(1000, false));
}

}  // namespace
}  // namespace traccia
