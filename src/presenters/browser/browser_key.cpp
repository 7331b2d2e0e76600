// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/browser/browser_key.h"

#include <string>

#include "devices/cp437.h"

namespace traccia {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", Key::Character(keys::kEnter)},        {"Backspace", Key::Character(keys::kBackspace)},
    {"Tab", Key::Character(keys::kTab)},            {"Escape", Key::Character(keys::kEsc)},
    {"ArrowLeft", Key::Extended(keys::kScanLeft)},  {"ArrowRight", Key::Extended(keys::kScanRight)},
    {"ArrowUp", Key::Extended(keys::kScanUp)},      {"ArrowDown", Key::Extended(keys::kScanDown)},
};

}  // namespace

std::optional<Key> BrowserKey(std::string_view name) {
  for (const NamedKey& named : kNamedKeys)
    if (name == named.name) return named.key;
  for (int number = 1; number <= 10; ++number)
    if (name == "F" + std::to_string(number)) return Key::Extended(static_cast<uint8_t>(keys::kScanF1 + number - 1));
  std::size_t pos = 0;
  const std::optional<char32_t> character = NextUtf8Character(name, pos);
  if (!character || pos != name.size() || *character < 0x20 || *character == 0x7F) return std::nullopt;
  return TypedKey(*character);
}

}  // namespace traccia
