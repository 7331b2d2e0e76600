// SPDX-License-Identifier: GPL-2.0-or-later
// Any text: ParseReal never crashes, never gives a negative zero, and what it reads is written
// by FormatScientific in its layout and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "real/real_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsLayout(const std::string& text) {  // sign or blank, d.ddd, E, sign, two digits
  if (text.size() != 10) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return (text[0] == ' ' || text[0] == '-') && digit(text[1]) && text[2] == '.' && digit(text[3]) &&
         digit(text[4]) && digit(text[5]) && text[6] == 'E' && (text[7] == '+' || text[7] == '-') &&
         digit(text[8]) && digit(text[9]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedReal parsed = ParseReal(text);
  Check(!(parsed.value.IsZero() && parsed.value.IsNegative()));
  Check(parsed.position >= 0 && static_cast<size_t>(parsed.position) <= size + 1);
  if (parsed.position != 0) {
    Check(parsed.value.IsZero());
    return 0;
  }
  const std::string written = FormatScientific(parsed.value, 10);
  Check(IsLayout(written));
  const ParsedReal back = ParseReal(written);
  Check(back.position == 0);
  Check(FormatScientific(back.value, 10) == written);
  const std::string wide = FormatScientific(parsed.value, 17);
  const ParsedReal wideBack = ParseReal(wide);
  Check(wideBack.position == 0 && FormatScientific(wideBack.value, 17) == wide);
  return 0;
}
