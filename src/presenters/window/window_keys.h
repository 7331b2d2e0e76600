// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "machine/key.h"

namespace traccia {

// The window's keys as the PC keyboard gave them. Keys that type text arrive as text; the
// others are known by where they sit on the keyboard, as USB HID usage numbers (which SDL's
// scancodes are), so that no layout can move them.

// Esc, Enter, Backspace, Tab, the arrows, the function keys F1 to F10 and the editing keys,
// and the keypad's digits as those keys when Num Lock is off; nullopt for a key that types
// text or that the PC keyboard did not give to programs.
std::optional<Key> KeyForUsage(int usage, bool numLock);

// Typed text (UTF-8) as code page 437 keys; a character without a code page 437 form is a key
// without a character, and a malformed byte is dropped.
std::vector<Key> KeysForText(std::string_view utf8);

// The USB HID usage numbers named above.
namespace usage {
constexpr int kEnter = 40;
constexpr int kEsc = 41;
constexpr int kBackspace = 42;
constexpr int kTab = 43;
constexpr int kF1 = 58;  // F1 … F10 are 58 … 67
constexpr int kInsert = 73;
constexpr int kHome = 74;
constexpr int kPageUp = 75;
constexpr int kDelete = 76;
constexpr int kEnd = 77;
constexpr int kPageDown = 78;
constexpr int kRight = 79;
constexpr int kLeft = 80;
constexpr int kDown = 81;
constexpr int kUp = 82;
constexpr int kKeypadEnter = 88;
constexpr int kKeypad1 = 89;  // 1 … 9 are 89 … 97, then 0 and the point
constexpr int kKeypadPoint = 99;
}  // namespace usage

}  // namespace traccia
