// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/browser/browser_key.h"

#include <string>

#include "machine/cp437.h"
#include "machine/display.h"

namespace traccia {

namespace {

// Turns the name of a browser event into a key by trying one form after another: the pointer lead,
// the table of named keys, F1 to F10, and last a single typed character. A name that fits none of
// them gives nullopt, as does a pointer whose coordinates are malformed or off the frame. No state
// is kept between calls.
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

constexpr std::string_view kPointer = "pointer ";

// The decimal at the start of text, at most limit, taken off it.
std::optional<int> TakeNumber(std::string_view& text, int limit) {
  int value = 0;
  std::size_t digits = 0;
  // Three digits at most are taken, so value cannot overflow. In "1000 5" the fourth digit stays
  // in text, where PointerKey wants a space, and the name is refused.
  for (; digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
    value = value * 10 + (text[digits] - '0');
  }
  if (digits == 0 || value > limit) return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

std::optional<Key> PointerKey(std::string_view where) {
  const std::optional<int> x = TakeNumber(where, kGraphicsWidth - 1);
  if (!x || where.empty() || where[0] != ' ') return std::nullopt;
  where.remove_prefix(1);
  const std::optional<int> y = TakeNumber(where, kGraphicsHeight - 1);
  if (!y || !where.empty()) return std::nullopt;
  return Key::PointerAt(*x, *y);
}

}  // namespace

std::optional<Key> BrowserKey(std::string_view name) {
  if (name.starts_with(kPointer)) return PointerKey(name.substr(kPointer.size()));
  for (const NamedKey& named : kNamedKeys)
    if (name == named.name) return named.key;
  for (int number = 1; number <= 10; ++number)
    if (name == "F" + std::to_string(number)) return Key::Extended(static_cast<uint8_t>(keys::kScanF1 + number - 1));
  std::size_t pos = 0;
  const std::optional<char32_t> character = NextUtf8Character(name, pos);
  // The one character must use up the whole name: "Shift" starts with a valid S but has four
  // characters left, so it is no key.
  if (!character || pos != name.size() || *character < 0x20 || *character == 0x7F) return std::nullopt;
  return TypedKey(*character);
}

}  // namespace traccia
