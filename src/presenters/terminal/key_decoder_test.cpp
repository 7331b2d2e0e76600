// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace traccia {
namespace {

using Kind = TerminalInput::Kind;

struct DecodeCase {
  const char* bytes;
  bool complete;
  std::size_t used;  // 0: wait for more
  Kind kind;
  Key key;
};

TEST(KeyDecoder, KeysAsThePcKeyboardGivesThem) {
  const DecodeCase cases[] = {
      {"a", false, 1, Kind::kKey, Key::Character('a')},
      {"\xc3\xa8", false, 2, Kind::kKey, Key::Character(0x8A)},  // è
      {"\xc6\x92", false, 2, Kind::kKey, Key::Character(159)},   // ƒ
      {"\xe2\x82\xac", false, 3, Kind::kKey, Key::WithoutCharacter()},  // € has no code page 437 form
      {"\r", false, 1, Kind::kKey, Key::Character(keys::kEnter)},
      {"\n", false, 1, Kind::kKey, Key::Character(keys::kEnter)},
      {"\x7f", false, 1, Kind::kKey, Key::Character(keys::kBackspace)},
      {"\b", false, 1, Kind::kKey, Key::Character(keys::kBackspace)},
      {"\t", false, 1, Kind::kKey, Key::Character(keys::kTab)},
      {"\x1b[A", false, 3, Kind::kKey, Key::Extended(keys::kScanUp)},
      {"\x1b[B", false, 3, Kind::kKey, Key::Extended(keys::kScanDown)},
      {"\x1b[C", false, 3, Kind::kKey, Key::Extended(keys::kScanRight)},
      {"\x1b[D", false, 3, Kind::kKey, Key::Extended(keys::kScanLeft)},
      {"\x1bOD", false, 3, Kind::kKey, Key::Extended(keys::kScanLeft)},  // application cursor keys
      {"\x1b[1;5C", false, 6, Kind::kKey, Key::Extended(keys::kScanRight)},  // with Ctrl
      {"\x1bOP", false, 3, Kind::kKey, Key::Extended(keys::kScanF1)},
      {"\x1b[11~", false, 5, Kind::kKey, Key::Extended(keys::kScanF1)},
      {"\x1b[15~", false, 5, Kind::kKey, Key::Extended(keys::kScanF1 + 4)},
      {"\x1b[21~", false, 5, Kind::kKey, Key::Extended(keys::kScanF1 + 9)},
      {"\x1b[[E", false, 4, Kind::kKey, Key::Extended(keys::kScanF1 + 4)},  // the Linux console's F5
      {"\x1b[3~", false, 4, Kind::kKey, Key::Extended(83)},  // Delete
      {"\x1b[200~", false, 6, Kind::kKey, Key::WithoutCharacter()},
      {"\x03", false, 1, Kind::kInterrupt, {}},
      {"\x1a", false, 1, Kind::kSuspend, {}},
      // A lone Esc is the Esc key only once nothing more has come within the escape delay.
      {"\x1b", false, 0, Kind::kKey, {}},
      {"\x1b", true, 1, Kind::kKey, Key::Character(keys::kEsc)},
      {"\x1b\x1b[A", false, 1, Kind::kKey, Key::Character(keys::kEsc)},
      {"\x1bx", false, 1, Kind::kKey, Key::Character(keys::kEsc)},
      // An arrow cut short is waited for, never taken for Esc.
      {"\x1b[", false, 0, Kind::kKey, {}},
      {"\x1b[1;5", false, 0, Kind::kKey, {}},
      {"\x1bO", false, 0, Kind::kKey, {}},
      {"\xc3", false, 0, Kind::kKey, {}},
      {"\xc3", true, 1, Kind::kKey, Key::WithoutCharacter()},
      {"\x80", false, 1, Kind::kKey, Key::WithoutCharacter()},
      // The start-up queries' answers, come late, are never keys: not F4, not Esc and text.
      {"\x1b[?62;4;22c", false, 11, Kind::kAnswer, {}},
      {"\x1b[>1;10;0c", false, 10, Kind::kAnswer, {}},
      {"\x1b[6;16;8t", false, 9, Kind::kAnswer, {}},
      {"\x1b[4;400;640t", false, 12, Kind::kAnswer, {}},
      {"\x1b[?1;0;1024S", false, 12, Kind::kAnswer, {}},
      {"\x1b[?2026;2$y", false, 11, Kind::kAnswer, {}},
      {"\x1b[?1016;1$y", false, 11, Kind::kAnswer, {}},
      {"\x1b_Gi=31;OK\x1b\\a", false, 12, Kind::kAnswer, {}},
      {"\x1b_Gi=31;ENOENT:no such\x1b\\", true, 24, Kind::kAnswer, {}},
      {"\x1b_Gi=31;O", false, 0, Kind::kKey, {}},  // its end is waited for
      {"\x1b_", false, 0, Kind::kKey, {}},
      {"\x1b[?1;0", false, 0, Kind::kKey, {}},
      // Alt with _ and G typed, nothing more: Esc, then the keys.
      {"\x1b_G", true, 1, Kind::kKey, Key::Character(keys::kEsc)},
      {"\x1b_", true, 1, Kind::kKey, Key::Character(keys::kEsc)},
      {"\x1bP", false, 0, Kind::kKey, {}},  // a DCS answer may follow
      {"\x1bP", true, 1, Kind::kKey, Key::Character(keys::kEsc)},
      // 8-bit introducers read as their 7-bit forms: never keys but for the arrows.
      {"\x9b?62;4c", false, 7, Kind::kAnswer, {}},
      {"\x9b" "A", false, 2, Kind::kKey, Key::Extended(keys::kScanUp)},
      {"\x8f" "D", false, 2, Kind::kKey, Key::Extended(keys::kScanLeft)},
      {"\x9b", false, 0, Kind::kKey, {}},
      {"\x9b", true, 1, Kind::kAnswer, {}},
      {"\x9b\r", false, 1, Kind::kAnswer, {}},
      {"\x90>|xterm(390)\x9c", false, 14, Kind::kAnswer, {}},
      {"\x9d" "11;rgb:0/0/0\x07", false, 14, Kind::kAnswer, {}},
      {"\x9f" "Gi=31;OK\x1b\\", false, 11, Kind::kAnswer, {}},
      // Replies malformed or cut short are dropped whole: their tails are no keys.
      {"\x1b[<0;-5;-5M", false, 11, Kind::kAnswer, {}},
      {"\x1b[<0;5;5", true, 8, Kind::kAnswer, {}},
      {"\x1b[<0;5;5\r", false, 8, Kind::kAnswer, {}},   // Enter after it is Enter
      {"\x1b[M !!", false, 6, Kind::kAnswer, {}},        // an X10 mouse report
      {"\x1b[M !", false, 0, Kind::kKey, {}},
      {"\x1b[M !", true, 5, Kind::kAnswer, {}},
      {"\x1b[1;5", true, 5, Kind::kAnswer, {}},
      {"\x1b[", true, 2, Kind::kAnswer, {}},
      {"\x1b[1$5A", false, 6, Kind::kAnswer, {}},        // a parameter after an intermediate
      {"\x1b[1\x1b[A", false, 3, Kind::kAnswer, {}},     // cut short by the next sequence
      {"\x1b_Gi=31;OK", true, 10, Kind::kAnswer, {}},
      {"\x1b_Gi=31;OK\r", false, 10, Kind::kAnswer, {}},
      {"\x1b_Gi=31;OK\x1b[A", false, 10, Kind::kAnswer, {}},
      {"\x1bP1$r0m\x1b\\", false, 9, Kind::kAnswer, {}},
      {"\x1b]11;rgb:0/0/0", true, 14, Kind::kAnswer, {}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)) + (c.complete ? " complete" : ""));
    std::size_t used = 99;
    const std::optional<TerminalInput> input = DecodeInput(c.bytes, c.complete, &used);
    EXPECT_EQ(used, c.used);
    ASSERT_EQ(input.has_value(), c.used != 0);
    if (!input) continue;
    EXPECT_EQ(input->kind, c.kind);
    if (c.kind != Kind::kKey) continue;
    EXPECT_EQ(input->key.extended, c.key.extended);
    EXPECT_EQ(input->key.code, c.key.code);
  }
}

TEST(KeyDecoder, TheLeftButtonPressedOrDraggedIsThePointerAtItsCell) {
  const struct {
    const char* bytes;
    std::size_t used;
    Kind kind;
    int column, row;
  } cases[] = {
      {"\x1b[<0;57;12M", 11, Kind::kPointer, 57, 12},        // pressed
      {"\x1b[<32;58;12M", 12, Kind::kPointer, 58, 12},       // dragged
      {"\x1b[<4;1;1Mx", 9, Kind::kPointer, 1, 1},            // with Shift
      {"\x1b[<0;300;120M", 13, Kind::kPointer, 300, 120},    // a large terminal
      {"\x1b[<0;57;12m", 11, Kind::kAnswer, 0, 0},           // released
      {"\x1b[<2;57;12M", 11, Kind::kAnswer, 0, 0},           // the right button
      {"\x1b[<35;57;12M", 12, Kind::kAnswer, 0, 0},          // moved with no button
      {"\x1b[<64;57;12M", 12, Kind::kAnswer, 0, 0},          // the wheel
      {"\x1b[<0;0;12M", 10, Kind::kAnswer, 0, 0},            // no such cell
      {"\x1b[<0;57M", 8, Kind::kAnswer, 0, 0},               // malformed
      {"\x1b[<0;57;12", 0, Kind::kKey, 0, 0},                // its end is waited for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    std::size_t used = 99;
    const std::optional<TerminalInput> input = DecodeInput(c.bytes, false, &used);
    EXPECT_EQ(used, c.used);
    ASSERT_EQ(input.has_value(), c.used != 0);
    if (!input) continue;
    EXPECT_EQ(input->kind, c.kind);
    if (c.kind != Kind::kPointer) continue;
    EXPECT_EQ(input->key.x, c.column);
    EXPECT_EQ(input->key.y, c.row);
  }
}

TEST(KeyDecoder, HeldArrowsComeOneByOneWithNothingLost) {
  std::string typed = "\x1b[C\x1b[C\x1b[Dw\x1b";
  std::vector<uint8_t> codes;
  std::size_t used = 0;
  while (const std::optional<TerminalInput> input = DecodeInput(typed, false, &used)) {
    codes.push_back(input->key.code);
    typed.erase(0, used);
  }
  EXPECT_EQ(codes, (std::vector<uint8_t>{keys::kScanRight, keys::kScanRight, keys::kScanLeft, 'w'}));
  EXPECT_EQ(typed, "\x1b");  // left for the escape delay to settle
}

// Answers among held keys, as a slow link brings them: dropped, every key kept in its order,
// even behind an answer longer than any a terminal gives.
TEST(KeyDecoder, AnswersAmongKeysAreDroppedAndTheKeysKept) {
  const struct {
    std::string typed;
    std::vector<uint8_t> codes;
  } cases[] = {
      {"1\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[4;400;640t\x1b[?62;4c\r", {'1', keys::kEnter}},
      {"\x1b[D\x1b[?1;0;1024S\x1b[C", {keys::kScanLeft, keys::kScanRight}},
      // Stray replies, 8-bit, malformed or cut short, before a key: only the key.
      {"\x9b?62;4c\x9b<0;-5;-5M\x1b[M !!1\x1b_Gi=31;OK\x1b[<0;5\x1b[?62;4\r", {'1', keys::kEnter}},
      // A reply longer than any a terminal gives is dropped as far as the longest one.
      {"\x1b_G" + std::string(5000, 'x'), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.typed.substr(0, 40)));
    std::string typed = c.typed;
    std::vector<uint8_t> codes;
    std::size_t used = 0;
    while (const std::optional<TerminalInput> input = DecodeInput(typed, true, &used)) {
      if (input->kind == Kind::kKey) codes.push_back(input->key.code);
      typed.erase(0, used);
    }
    std::vector<uint8_t> expected = c.codes;
    if (expected.empty()) expected.resize(5003 - 4096, 'x');
    EXPECT_EQ(codes, expected);
  }
}

}  // namespace
}  // namespace traccia
