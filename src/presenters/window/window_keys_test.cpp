// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/window_keys.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// Checks the keys known by position against a table, and typed text against the code page 437
// bytes it should give. This helper lets an absent key be compared as well: two empty values are
// equal, and code and extended are read only when both hold a key.
bool Same(const std::optional<Key>& a, const std::optional<Key>& b) {
  return a.has_value() == b.has_value() && (!a || (a->extended == b->extended && a->code == b->code));
}

TEST(WindowKeys, KeysWithoutTextGiveTheirCharacterOrScanCode) {
  struct Case {
    int usage;
    std::optional<Key> key;
    // On unless a case says otherwise, so the rows with two values run with Num Lock.
    bool numLock = true;
  };
  // The cases reach past both ends of the ranges: kF1 + 10 is one beyond F10, and 100 is one
  // beyond the keypad's point. Usage 92 appears twice, since Num Lock alone decides between no key
  // and Left.
  const Case kCases[] = {
      {usage::kEnter, Key::Character(13)},      {usage::kKeypadEnter, Key::Character(13)},
      {usage::kEsc, Key::Character(27)},        {usage::kBackspace, Key::Character(8)},
      {usage::kTab, Key::Character(9)},         {usage::kLeft, Key::Extended(75)},
      {usage::kRight, Key::Extended(77)},       {usage::kUp, Key::Extended(72)},
      {usage::kDown, Key::Extended(80)},        {usage::kF1, Key::Extended(59)},
      {usage::kF1 + 9, Key::Extended(68)},      {usage::kHome, Key::Extended(71)},
      {usage::kEnd, Key::Extended(79)},         {usage::kPageUp, Key::Extended(73)},
      {usage::kPageDown, Key::Extended(81)},    {usage::kInsert, Key::Extended(82)},
      {usage::kDelete, Key::Extended(83)},
      // Letters, digits and the space type text; F11 and F12 were not the PC's keys for programs.
      {4, std::nullopt},                        {30, std::nullopt},
      {44, std::nullopt},                       {usage::kF1 + 10, std::nullopt},
      {0, std::nullopt},                        {-1, std::nullopt},
      // The keypad: its digits type text with Num Lock, and are the arrows and editing keys without.
      {92, std::nullopt, true},                 {92, Key::Extended(75), false},
      {94, Key::Extended(77), false},           {96, Key::Extended(72), false},
      {90, Key::Extended(80), false},           {89, Key::Extended(79), false},
      {98, Key::Extended(82), false},           {99, Key::Extended(83), false},
      {93, std::nullopt, false},                {100, std::nullopt, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.usage << (c.numLock ? " with Num Lock" : ""));
    EXPECT_TRUE(Same(KeyForUsage(c.usage, c.numLock), c.key));
  }
}

TEST(WindowKeys, TypedTextBecomesCodePage437Keys) {
  // The literal is split before the 1 because a hex escape takes in every hex digit that follows:
  // joined, it would read as \xFF1.
  const std::vector<Key> keys = KeysForText("s(w)\xC3\xA8\xC6\x92\xE2\x82\xAC\xFF" "1");  // è ƒ € bad 1
  // Four ASCII characters, three others and the final 1 make eight; the bad byte adds none. The
  // assertion also guards the indexing below.
  ASSERT_EQ(keys.size(), 8u);
  // The first six keys have a code page 437 byte: è is 0x8A and ƒ is 159. The last two are checked
  // separately.
  const uint8_t expected[] = {'s', '(', 'w', ')', 0x8A, 159};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(keys[i].extended);
    EXPECT_EQ(keys[i].code, expected[i]);
  }
  EXPECT_TRUE(Same(keys[6], Key::WithoutCharacter()));  // the euro sign
  EXPECT_TRUE(Same(keys[7], Key::Character('1')));      // the malformed byte dropped
}

}  // namespace
}  // namespace traccia
