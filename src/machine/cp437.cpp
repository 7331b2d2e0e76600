// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace traccia {

namespace {

// Converts between code page 437 bytes, Unicode code points and UTF-8. Two tables and kHouse give
// the code points of the bytes outside printable ASCII; a third table, built from them at compile
// time and sorted, is searched for the way back. Cp437ToUtf8 joins Cp437ToUnicode and AppendUtf8;
// Utf8ToCp437 joins NextUtf8Character and UnicodeToCp437, and gives nothing at all once either
// refuses a character.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Indexed by the byte less 128: byte 0xE1 is entry 97, U+00DF.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char32_t kHouse = 0x2302;  // byte 127

// The glyphs outside ASCII sorted by code point, for the reverse look-up.
using ReverseTable = std::array<std::pair<char32_t, uint8_t>, 31 + 1 + 128>;
constexpr ReverseTable MakeReverseTable() {
  ReverseTable table{};
  std::size_t n = 0;
  // Starts at 1, as byte 0 stands for U+0000, which UnicodeToCp437 answers without the table. The
  // three steps fill its 160 entries exactly; one left over would be a false {0, 0}.
  for (int c = 1; c < 32; ++c) table[n++] = {kLowGlyphs[c], static_cast<uint8_t>(c)};
  table[n++] = {kHouse, 127};
  for (int c = 0; c < 128; ++c) table[n++] = {kHighGlyphs[c], static_cast<uint8_t>(128 + c)};
  // Pairs compare by code point first, the order that lower_bound relies on.
  std::sort(table.begin(), table.end());
  return table;
}
constexpr ReverseTable kReverse = MakeReverseTable();

}  // namespace

char32_t Cp437ToUnicode(uint8_t c) {
  // Control bytes are read as the glyphs drawn for them: byte 10 gives U+25D9, not a line feed.
  if (c < 32) return kLowGlyphs[c];
  if (c < 127) return c;
  if (c == 127) return kHouse;
  return kHighGlyphs[c - 128];
}

std::optional<uint8_t> UnicodeToCp437(char32_t u) {
  // Control characters keep their value, so U+000A and U+25D9 both give byte 10, and the way back
  // from that byte yields only the glyph.
  if (u < 128) return static_cast<uint8_t>(u);
  // Paired with 0, the smallest byte, u sorts no later than its own entry, so the search lands on
  // that entry if there is one.
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), std::pair<char32_t, uint8_t>{u, 0});
  if (it == kReverse.end() || it->first != u) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    // U+00E9, for example, becomes C3 A9: its top bits 3 go into the lead byte, its low six bits
    // 0x29 into the continuation byte.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text that is empty or all blanks ends here, before npos could enter the arithmetic below.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Only a lower bound: a character beyond ASCII takes two or three bytes.
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::optional<char32_t> u = NextUtf8Character(text, pos);
    if (!u) return std::nullopt;
    std::optional<uint8_t> c = UnicodeToCp437(*u);
    if (!c) return std::nullopt;
    out += static_cast<char>(*c);
  }
  return out;
}

Key TypedKey(char32_t u) {
  const std::optional<uint8_t> c = UnicodeToCp437(u);
  // A character that the code page lacks still yields a key, one without a character.
  return c ? Key::Character(*c) : Key::WithoutCharacter();
}

std::size_t Utf8Length(uint8_t lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // Also the answer for a continuation byte or an invalid lead, so the caller has to tell these
  // from ASCII.
  return 1;
}

std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(pos);
  const std::size_t length = Utf8Length(lead);
  if (length == 1 && lead >= 0x80) return std::nullopt;  // a continuation byte, or no lead at all
  // Drops the length marker from the lead: the mask is 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  char32_t u = length == 1 ? lead : lead & (0x7F >> length);
  if (pos + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
    u = (u << 6) | (byte(pos + i) & 0x3F);
  }
  // The smallest code point that needs each length, indexed by length. It refuses overlong forms:
  // C0 80 decodes to 0, below 0x80.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kSmallest[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  // Moved only on success; after a refusal pos still points at the character's lead byte.
  pos += length;
  return u;
}

}  // namespace traccia
