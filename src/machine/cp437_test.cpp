// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace traccia {
namespace {

// Checks the conversions between code page 437 bytes and Unicode, first on fixed pairs, then by a
// round trip over all 256 bytes, then on whole texts. The last test steps the UTF-8 decoder over
// malformed and well-formed input and watches the position it moves.
TEST(Cp437, KnownGlyphs) {
  const struct {
    uint8_t byte;
    char32_t unicode;
  } cases[] = {
      {0, 0x0000},   {1, 0x263A},   {9, 0x25CB},  {13, 0x266A},  {27, 0x2190},  {31, 0x25BC},
      {32, U' '},    {'A', U'A'},   {'~', U'~'},  {127, 0x2302}, {128, 0x00C7}, {133, 0x00E0},
      {138, 0x00E8}, {159, 0x0192}, {176, 0x2591}, {196, 0x2500}, {219, 0x2588}, {224, 0x03B1},
      {225, 0x00DF}, {227, 0x03C0}, {248, 0x00B0}, {254, 0x25A0}, {255, 0x00A0},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode) << int(c.byte);
}

TEST(Cp437, EveryByteHasItsOwnCharacterAndMapsBack) {
  std::set<char32_t> seen;
  for (int c = 0; c < 256; ++c) {
    char32_t u = Cp437ToUnicode(static_cast<uint8_t>(c));
    EXPECT_TRUE(seen.insert(u).second) << "byte " << c << " shares its character";
    EXPECT_EQ(UnicodeToCp437(u), std::optional<uint8_t>(c)) << "byte " << c;
  }
}

TEST(Cp437, TypedControlsStandForThemselvesAndForeignCharactersHaveNoForm) {
  EXPECT_EQ(UnicodeToCp437(U'\t'), std::optional<uint8_t>(9));
  EXPECT_EQ(UnicodeToCp437(0x1B), std::optional<uint8_t>(27));
  EXPECT_EQ(UnicodeToCp437(0x7F), std::optional<uint8_t>(127));
  // U+0080 has no form although byte 128 exists: that byte shows U+00C7, and code points above
  // U+007F are not passed through as bytes.
  for (char32_t u : {0x20AC, 0x00E3, 0x00C0, 0x4E2D, 0x1F600, 0x0080, 0x00FE}) {
    EXPECT_EQ(UnicodeToCp437(u), std::nullopt) << std::hex << uint32_t(u);
  }
}

TEST(Cp437, TextConversions) {
  EXPECT_EQ(Cp437ToUtf8("y = \x9F(w) \x85"), "y = ƒ(w) à");
  EXPECT_EQ(Utf8ToCp437("ƒ(w) è ░"), std::optional<std::string>("\x9F(w) \x8A \xB0"));
  EXPECT_EQ(Utf8ToCp437("€"), std::nullopt);
  EXPECT_EQ(Utf8ToCp437("\xC3"), std::nullopt);  // cut short
  // The text starts with a zero byte, so both conversions have to go by length and not stop at a
  // terminator.
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), std::optional<std::string>(all));
}

TEST(Utf8, MalformedSequencesAreRefused) {
  // In order: a lone continuation byte, "/" in overlong forms of two and three bytes, the
  // surrogate U+D800, the value 0x110000, a five-byte form and a sequence cut short.
  const char* bad[] = {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
                       "\xE2\x82"};
  for (const char* text : bad) {
    std::size_t pos = 0;
    EXPECT_EQ(NextUtf8Character(text, pos), std::nullopt) << text;
    EXPECT_EQ(pos, 0u);
  }
  // Characters of 1, 2, 3 and 4 bytes, so pos must end at 10.
  std::string_view good = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  std::size_t pos = 0;
  for (char32_t expected : {U'a', char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600}}) {
    EXPECT_EQ(NextUtf8Character(good, pos), std::optional<char32_t>(expected));
  }
  EXPECT_EQ(pos, good.size());
}

}  // namespace
}  // namespace traccia
