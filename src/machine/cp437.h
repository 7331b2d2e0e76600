// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/key.h"

namespace traccia {

// Code page 437, the character set of the screen and of every text of the program.

// The Unicode character that code page 437 byte c shows: 1-31 and 127 are the PC's glyphs
// (smileys, arrows, the house), 159 is the florin sign of the title.
char32_t Cp437ToUnicode(uint8_t c);

// The byte of a typed character; the control characters U+0000-U+001F and U+007F stand for
// themselves. nullopt when code page 437 has no form for it.
std::optional<uint8_t> UnicodeToCp437(char32_t u);

void AppendUtf8(std::string& out, char32_t u);
// text without the blanks at either end (a number's text padded to its width, a row of cells).
std::string_view TrimBlanks(std::string_view text);
// Code page 437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// UTF-8 text as code page 437; nullopt when it is not UTF-8 or has a character without a
// code page 437 form.
std::optional<std::string> Utf8ToCp437(std::string_view text);

// The key a typed character gives: its code page 437 byte, or a key without a character where
// code page 437 has no form for it.
Key TypedKey(char32_t u);

// The bytes of the UTF-8 character that begins with lead: 2 to 4, or 1 for an ASCII byte and
// for a byte that begins no character.
std::size_t Utf8Length(uint8_t lead);

// Decodes the UTF-8 character at text[pos] and moves pos past it; nullopt (pos unchanged) for
// a malformed sequence, an overlong form, a surrogate or a value beyond U+10FFFF.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& pos);

}  // namespace traccia
