// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/key_decoder.h"

#include <algorithm>
#include <string>

#include "machine/cp437.h"

namespace traccia {

namespace {

constexpr char kEsc = '\x1b';

TerminalInput Extended(uint8_t scan) { return {TerminalInput::Kind::kKey, Key::Extended(scan)}; }
TerminalInput Character(uint8_t c) { return {TerminalInput::Kind::kKey, Key::Character(c)}; }
TerminalInput Answer() { return {TerminalInput::Kind::kAnswer, {}}; }

// An answer longer than this without its end is no answer: the Esc key began it.
constexpr std::size_t kLongestAnswer = 4096;

// A sequence without its end: waited for while more may come, then dropped whole (a terminal's
// reply cut short, never keys), and dropped in parts as long as the longest answer.
std::optional<TerminalInput> Unfinished(std::string_view bytes, bool complete, std::size_t* used) {
  if (!complete && bytes.size() < kLongestAnswer) return std::nullopt;
  *used = std::min(bytes.size(), kLongestAnswer);
  return Answer();
}

// The PC scan code of a sequence's final letter: CSI A or SS3 A and so on.
uint8_t ScanOfLetter(char letter) {
  switch (letter) {
    case 'A': return keys::kScanUp;
    case 'B': return keys::kScanDown;
    case 'C': return keys::kScanRight;
    case 'D': return keys::kScanLeft;
    case 'H': return 71;  // Home
    case 'F': return 79;  // End
    case 'P': return keys::kScanF1;
    case 'Q': return keys::kScanF1 + 1;
    case 'R': return keys::kScanF1 + 2;
    case 'S': return keys::kScanF1 + 3;
    default: return 0;
  }
}

// CSI n ~, the number of the key as xterm and the Linux console send it.
uint8_t ScanOfNumber(int number) {
  switch (number) {
    case 1: case 7: return 71;    // Home
    case 2: return 82;            // Insert
    case 3: return 83;            // Delete
    case 4: case 8: return 79;    // End
    case 5: return 73;            // Page Up
    case 6: return 81;            // Page Down
    case 11: case 12: case 13: case 14: case 15: return uint8_t(keys::kScanF1 + number - 11);
    case 17: case 18: case 19: case 20: case 21: return uint8_t(keys::kScanF1 + number - 12);
    case 23: return 133;          // F11
    case 24: return 134;          // F12
    default: return 0;
  }
}

// Whether c ends a control sequence (ECMA-48's final bytes); a byte below the parameters
// (a control, a new Esc) or past them (DEL, 8-bit) cannot be in one, and cuts it short.
bool FinalByte(char c) { return c >= 0x40 && c <= 0x7E; }
bool InsideSequence(char c) { return c >= 0x20 && c <= 0x3F; }

// ESC [ < button ; column ; row, then M (pressed, or moved while pressed) or m (released).
// Any other byte among the numbers makes it malformed: dropped whole, never typed.
std::optional<TerminalInput> DecodeMouse(std::string_view bytes, bool complete, std::size_t* used) {
  int numbers[3] = {0, 0, 0};
  std::size_t count = 0;
  bool malformed = false;
  for (std::size_t i = 3; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (count < 3 && numbers[count] < 100000) numbers[count] = numbers[count] * 10 + (c - '0');
    } else if (c == ';') {
      ++count;
    } else if (InsideSequence(c)) {
      malformed = true;
    } else {
      *used = FinalByte(c) ? i + 1 : i;
      // Shift, Alt and Ctrl (4, 8, 16) aside: 0 is the left button pressed, 32 it moved held.
      const int button = numbers[0] & ~28;
      if (malformed || c != 'M' || count != 2 || (button != 0 && button != 32) || numbers[1] < 1 || numbers[2] < 1)
        return Answer();
      return TerminalInput{TerminalInput::Kind::kPointer, Key::PointerAt(numbers[1], numbers[2])};
    }
  }
  return Unfinished(bytes, complete, used);
}

// ESC [ params final, or ESC [ [ letter (the Linux console's F1-F5), or ESC [ M and three
// bytes (an X10 mouse report). nullopt while cut short.
std::optional<TerminalInput> DecodeCsi(std::string_view bytes, bool complete, std::size_t* used) {
  if (bytes.size() > 2 && bytes[2] == '<') return DecodeMouse(bytes, complete, used);
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() < 4) return Unfinished(bytes, complete, used);
    *used = 4;
    const char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') return Extended(uint8_t(keys::kScanF1 + letter - 'A'));
    return TerminalInput{TerminalInput::Kind::kKey, Key::WithoutCharacter()};
  }
  if (bytes.size() >= 3 && bytes[2] == 'M') {
    if (bytes.size() < 6) return Unfinished(bytes, complete, used);
    *used = 6;
    return Answer();
  }
  int number = 0;
  bool firstParameter = true;
  bool intermediate = false;
  bool malformed = false;
  // A private marker (?, >, =) begins only a terminal's answers, never a key's sequence.
  const bool privateMarker = bytes.size() > 2 && (bytes[2] == '?' || bytes[2] == '>' || bytes[2] == '=');
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (firstParameter && number < 1000) number = number * 10 + (c - '0');
      malformed = malformed || intermediate;
    } else if (c == ';') {
      firstParameter = false;  // the modifiers that follow do not change the key
      malformed = malformed || intermediate;
    } else if (c >= 0x20 && c <= 0x2F) {
      intermediate = true;
    } else if (InsideSequence(c)) {
      malformed = malformed || intermediate;
    } else if (!FinalByte(c)) {
      *used = i;  // cut short by a control or a new sequence: what came is dropped, the rest read
      return Answer();
    } else {
      *used = i + 1;
      if (malformed || privateMarker || c == 't') return Answer();  // device attributes, graphics, window size
      const uint8_t scan = c == '~' ? ScanOfNumber(number) : ScanOfLetter(c);
      return scan != 0 ? Extended(scan) : TerminalInput{TerminalInput::Kind::kKey, Key::WithoutCharacter()};
    }
  }
  return Unfinished(bytes, complete, used);
}

// A control string's introducer after Esc: DCS, SOS, OSC, PM or APC, which terminals answer in.
bool StringIntroducer(char c) { return c == 'P' || c == 'X' || c == ']' || c == '^' || c == '_'; }

// ESC P, X, ], ^ or _, a body, then the string terminator (ESC \, or BEL after OSC). A control
// or a new sequence within it cuts it short: what came is dropped and the rest read on.
std::optional<TerminalInput> DecodeString(std::string_view bytes, bool complete, std::size_t* used) {
  for (std::size_t i = 2; i < bytes.size() && i < kLongestAnswer; ++i) {
    const char c = bytes[i];
    if (c == '\x07' && bytes[1] == ']') {
      *used = i + 1;
      return Answer();
    }
    if (c == kEsc) {
      if (i + 1 == bytes.size()) return Unfinished(bytes, complete, used);
      *used = bytes[i + 1] == '\\' ? i + 2 : i;
      return Answer();
    }
    if (uint8_t(c) == 0x9C) {  // the 8-bit terminator
      *used = i + 1;
      return Answer();
    }
    if (uint8_t(c) < 0x20) {  // no answer holds one; Enter typed after a reply cut short
      *used = i;
      return Answer();
    }
  }
  return Unfinished(bytes, complete, used);
}

// Whether bytes begin a control string that answers a query: the kitty graphics answer
// (ESC _ G and a body), or a DCS, OSC, SOS or PM whose body starts as answers do. Alt with a
// letter, or with _ and G alone, stays Esc and the keys.
bool AnswerString(std::string_view bytes) {
  if (bytes.size() < 3 || !StringIntroducer(bytes[1])) return false;
  if (bytes[1] == '_') return bytes[2] == 'G' && bytes.size() > 3;
  return InsideSequence(bytes[2]);
}

std::optional<TerminalInput> DecodeEscape(std::string_view bytes, bool complete, std::size_t* used) {
  std::optional<TerminalInput> decoded;
  std::size_t length = 0;
  // ESC _ G ..., and the other answers as strings, are waited for to their end.
  if (AnswerString(bytes)) return DecodeString(bytes, complete, used);
  // Its introducer alone, or ESC _ G, may be the start of one: waited for like an arrow.
  const bool introducerAlone = bytes.size() == 2 && StringIntroducer(bytes[1]);
  if (!complete && (introducerAlone || bytes == "\x1b_G")) return std::nullopt;
  if (bytes.size() >= 2 && bytes[1] == '[') {
    return DecodeCsi(bytes, complete, used);
  } else if (bytes.size() >= 2 && bytes[1] == 'O') {
    if (bytes.size() >= 3) {
      length = 3;
      const uint8_t scan = ScanOfLetter(bytes[2]);
      decoded = scan != 0 ? Extended(scan) : TerminalInput{TerminalInput::Kind::kKey, Key::WithoutCharacter()};
    }
  } else if (bytes.size() >= 2) {
    length = 1;  // Esc, then a key of its own (Alt with a key, or Esc typed twice)
    decoded = Character(keys::kEsc);
  }
  if (decoded) {
    *used = length;
    return decoded;
  }
  if (!complete) return std::nullopt;
  *used = 1;  // nothing more came: the Esc key itself
  return Character(keys::kEsc);
}

// The 8-bit introducers some terminals answer with, as their 7-bit forms ESC and a letter.
char SevenBitForm(uint8_t byte) {
  switch (byte) {
    case 0x8F: return 'O';  // SS3
    case 0x90: return 'P';  // DCS
    case 0x98: return 'X';  // SOS
    case 0x9B: return '[';  // CSI
    case 0x9D: return ']';  // OSC
    case 0x9E: return '^';  // PM
    case 0x9F: return '_';  // APC
    default: return 0;
  }
}

// An 8-bit sequence read as its 7-bit form, one byte longer; never a key's Esc, since no key
// sends one: a lone introducer, or one cut short, is dropped.
std::optional<TerminalInput> DecodeEightBit(std::string_view bytes, char letter, bool complete, std::size_t* used) {
  std::string seven = {kEsc, letter};
  seven.append(bytes.substr(1, kLongestAnswer));
  std::size_t sevenUsed = 0;
  std::optional<TerminalInput> input = DecodeEscape(seven, complete, &sevenUsed);
  if (!input) return std::nullopt;
  if (sevenUsed <= 2 && input->kind == TerminalInput::Kind::kKey && input->key.code == keys::kEsc && !input->key.extended) {
    *used = 1;
    return Answer();
  }
  *used = std::max<std::size_t>(sevenUsed - 1, 1);
  return input;
}

}  // namespace

std::optional<TerminalInput> DecodeInput(std::string_view bytes, bool complete, std::size_t* used) {
  *used = 0;
  if (bytes.empty()) return std::nullopt;
  const uint8_t first = uint8_t(bytes[0]);
  if (first == uint8_t(kEsc)) return DecodeEscape(bytes, complete, used);
  if (const char letter = SevenBitForm(first)) return DecodeEightBit(bytes, letter, complete, used);
  if (first < 0x80) {
    *used = 1;
    switch (first) {
      case 0x03: return TerminalInput{TerminalInput::Kind::kInterrupt, {}};
      case 0x1A: return TerminalInput{TerminalInput::Kind::kSuspend, {}};
      case 0x7F: case 0x08: return Character(keys::kBackspace);
      case '\r': case '\n': return Character(keys::kEnter);
      default: return Character(first);
    }
  }
  std::size_t pos = 0;
  if (const std::optional<char32_t> u = NextUtf8Character(bytes, pos)) {
    *used = pos;
    return TerminalInput{TerminalInput::Kind::kKey, TypedKey(*u)};
  }
  // A lead byte whose continuation has not arrived yet is waited for; anything else is noise.
  bool cutShort = bytes.size() < Utf8Length(first);
  for (std::size_t i = 1; i < bytes.size() && cutShort; ++i) cutShort = (uint8_t(bytes[i]) & 0xC0) == 0x80;
  if (cutShort && !complete) return std::nullopt;
  *used = 1;
  return TerminalInput{TerminalInput::Kind::kKey, Key::WithoutCharacter()};
}

}  // namespace traccia
