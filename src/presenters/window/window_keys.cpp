// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/window_keys.h"

#include <cstdint>

#include "machine/cp437.h"

namespace traccia {

std::optional<Key> KeyForUsage(int usage, bool numLock) {
  // The PC's scan codes of the keys that give no character.
  struct Extended {
    int usage;
    uint8_t scan;
  };
  // Usage numbers and scan codes are separate numberings that overlap: 80 is Left as a usage but
  // Down as a scan code.
  static constexpr Extended kExtended[] = {
      {usage::kUp, keys::kScanUp},     {usage::kLeft, keys::kScanLeft}, {usage::kRight, keys::kScanRight},
      {usage::kDown, keys::kScanDown}, {usage::kHome, 71},              {usage::kPageUp, 73},
      {usage::kEnd, 79},               {usage::kPageDown, 81},          {usage::kInsert, 82},
      {usage::kDelete, 83},
  };
  switch (usage) {
    case usage::kEnter:
    case usage::kKeypadEnter:
      return Key::Character(keys::kEnter);
    case usage::kEsc:
      return Key::Character(keys::kEsc);
    case usage::kBackspace:
      return Key::Character(keys::kBackspace);
    case usage::kTab:
      return Key::Character(keys::kTab);
    default:
      break;
  }
  // Both numberings run in step here, so usage 60 (F3) gives kScanF1 + 2. F11, usage 68, falls
  // through to nullopt.
  if (usage >= usage::kF1 && usage < usage::kF1 + 10) return Key::Extended(uint8_t(keys::kScanF1 + usage - usage::kF1));
  // Without Num Lock the keypad is End, Down, PgDn, Left, (5), Right, Home, Up, PgUp, Ins, Del.
  static constexpr uint8_t kKeypadScan[] = {79, 80, 81, 75, 0, 77, 71, 72, 73, 82, 83};
  // The table is indexed from keypad 1, so its order must follow usages 89 to 99. Keypad 5 is
  // usage 93, index 4, whose 0 means no key. With Num Lock on, these usages match nothing below
  // either and give nullopt, leaving the digits to arrive as text.
  if (!numLock && usage >= usage::kKeypad1 && usage <= usage::kKeypadPoint) {
    const uint8_t scan = kKeypadScan[usage - usage::kKeypad1];
    if (scan != 0) return Key::Extended(scan);
    return std::nullopt;
  }
  for (const Extended& key : kExtended) {
    if (key.usage == usage) return Key::Extended(key.scan);
  }
  return std::nullopt;
}

std::vector<Key> KeysForText(std::string_view utf8) {
  std::vector<Key> keys;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> character = NextUtf8Character(utf8, pos);
    if (!character) {
      // Skipping one byte lets the valid characters after a malformed one still become keys.
      ++pos;
      continue;
    }
    keys.push_back(TypedKey(*character));
  }
  return keys;
}

}  // namespace traccia
