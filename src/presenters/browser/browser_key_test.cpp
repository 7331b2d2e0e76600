// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/browser/browser_key.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// Runs BrowserKey over tables of event names, one for the keyboard and one for the pointer. Each
// row gives the expected key or says that none is expected, and the loops compare the fields only
// where a key came back. The codes are written as plain numbers, so a changed key constant would
// show up here.
TEST(BrowserKey, MapsEventNamesLikeTheKeyboard) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  } const cases[] = {
      {"a", Key::Character('a')},           {"W", Key::Character('W')},
      {" ", Key::Character(' ')},           {"<", Key::Character('<')},
      {"\xC3\xA8", Key::Character(138)},    // è
      {"\xC6\x92", Key::Character(159)},    // ƒ
      {"\xE2\x82\xAC", Key::WithoutCharacter()},  // €: no code page 437 form
      {"Enter", Key::Character(13)},        {"Backspace", Key::Character(8)},
      {"Tab", Key::Character(9)},           {"Escape", Key::Character(27)},
      {"ArrowLeft", Key::Extended(75)},     {"ArrowRight", Key::Extended(77)},
      {"ArrowUp", Key::Extended(72)},       {"ArrowDown", Key::Extended(80)},
      {"F1", Key::Extended(59)},            {"F10", Key::Extended(68)},
      {"F11", std::nullopt},                {"F0", std::nullopt},
      {"Fn", std::nullopt},                 {"Shift", std::nullopt},
      {"Home", std::nullopt},               {"Dead", std::nullopt},
      {"", std::nullopt},                   {"ab", std::nullopt},
      {"\x7F", std::nullopt},               {"\xC3", std::nullopt},  // malformed UTF-8
  };
  for (const Case& c : cases) {
    const std::optional<Key> got = BrowserKey(c.name);
    // No key and a key without a character are different results: F11 must give the first, the
    // euro sign the second. An assertion ends the test here, so the fields below are read only
    // when both sides hold a key.
    ASSERT_EQ(got.has_value(), c.key.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->extended, c.key->extended) << c.name;
    EXPECT_EQ(got->code, c.key->code) << c.name;
    // Typed and named keys must not carry the pointer mark.
    EXPECT_FALSE(got->pointer) << c.name;
  }
}

// The accepted rows include both corners of the 640 by 480 frame, and the rejected ones go one
// pixel past each limit. The others break the form: a minus sign, a missing y, a trailing blank,
// four digits, or two blanks in a row. Their zeros for x and y are not compared.
TEST(BrowserKey, ThePointerIsAPixelOfTheFrame) {
  const struct {
    const char* name;
    bool pointer;
    int x, y;
  } cases[] = {
      {"pointer 450 240", true, 450, 240}, {"pointer 0 0", true, 0, 0}, {"pointer 639 479", true, 639, 479},
      {"pointer 640 0", false, 0, 0},      {"pointer 0 480", false, 0, 0}, {"pointer -1 0", false, 0, 0},
      {"pointer 10", false, 0, 0},         {"pointer 10 20 ", false, 0, 0}, {"pointer 1000 2", false, 0, 0},
      {"pointer", false, 0, 0},            {"pointer  1 2", false, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<Key> got = BrowserKey(c.name);
    ASSERT_EQ(got.has_value(), c.pointer) << c.name;
    if (!got) continue;
    EXPECT_TRUE(got->pointer) << c.name;
    EXPECT_EQ(got->x, c.x) << c.name;
    EXPECT_EQ(got->y, c.y) << c.name;
  }
}

}  // namespace
}  // namespace traccia
