// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/key_decoder.h"

#include "machine/cp437.h"

namespace traccia {

namespace {

constexpr char kEsc = '\x1b';

TerminalInput Extended(uint8_t scan) { return {TerminalInput::Kind::kKey, Key::Extended(scan)}; }
TerminalInput Character(uint8_t c) { return {TerminalInput::Kind::kKey, Key::Character(c)}; }
TerminalInput Answer() { return {TerminalInput::Kind::kAnswer, {}}; }

// An answer longer than this without its end is no answer: the Esc key began it.
constexpr std::size_t kLongestAnswer = 4096;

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

// ESC [ < button ; column ; row, then M (pressed, or moved while pressed) or m (released).
std::optional<TerminalInput> DecodeMouse(std::string_view bytes, std::size_t* used) {
  int numbers[3] = {0, 0, 0};
  std::size_t count = 0;
  for (std::size_t i = 3; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (count < 3 && numbers[count] < 100000) numbers[count] = numbers[count] * 10 + (c - '0');
    } else if (c == ';') {
      ++count;
    } else {
      *used = i + 1;
      // Shift, Alt and Ctrl (4, 8, 16) aside: 0 is the left button pressed, 32 it moved held.
      const int button = numbers[0] & ~28;
      if (c != 'M' || count != 2 || (button != 0 && button != 32) || numbers[1] < 1 || numbers[2] < 1) return Answer();
      return TerminalInput{TerminalInput::Kind::kPointer, Key::PointerAt(numbers[1], numbers[2])};
    }
  }
  return std::nullopt;
}

// ESC [ params final, or ESC [ [ letter (the Linux console's F1-F5). nullopt while cut short.
std::optional<TerminalInput> DecodeCsi(std::string_view bytes, std::size_t* used) {
  if (bytes.size() > 2 && bytes[2] == '<') return DecodeMouse(bytes, used);
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() < 4) return std::nullopt;
    *used = 4;
    const char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') return Extended(uint8_t(keys::kScanF1 + letter - 'A'));
    return TerminalInput{TerminalInput::Kind::kKey, Key::WithoutCharacter()};
  }
  int number = 0;
  bool firstParameter = true;
  // A private marker (?, >, =) begins only a terminal's answers, never a key's sequence.
  const bool privateMarker = bytes.size() > 2 && (bytes[2] == '?' || bytes[2] == '>' || bytes[2] == '=');
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (firstParameter && number < 1000) number = number * 10 + (c - '0');
    } else if (c == ';') {
      firstParameter = false;  // the modifiers that follow do not change the key
    } else if (c >= 0x20 && c <= 0x3F) {
      // other parameter and intermediate bytes
    } else {
      *used = i + 1;
      if (privateMarker || c == 't') return Answer();  // device attributes, graphics, window size
      const uint8_t scan = c == '~' ? ScanOfNumber(number) : ScanOfLetter(c);
      return scan != 0 ? Extended(scan) : TerminalInput{TerminalInput::Kind::kKey, Key::WithoutCharacter()};
    }
  }
  return std::nullopt;
}

std::optional<TerminalInput> DecodeEscape(std::string_view bytes, bool complete, std::size_t* used) {
  std::optional<TerminalInput> decoded;
  std::size_t length = 0;
  // ESC _ G ... ESC \, the kitty graphics answer, is waited for to its end.
  if (std::string_view("\x1b_G").starts_with(bytes.substr(0, 3))) {
    const std::size_t end = bytes.substr(0, kLongestAnswer).find("\x1b\\", 3);
    if (end != std::string_view::npos) {
      *used = end + 2;
      return Answer();
    }
    if (!complete && bytes.size() < kLongestAnswer) return std::nullopt;
  }
  if (bytes.size() >= 2 && bytes[1] == '[') {
    decoded = DecodeCsi(bytes, &length);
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

}  // namespace

std::optional<TerminalInput> DecodeInput(std::string_view bytes, bool complete, std::size_t* used) {
  *used = 0;
  if (bytes.empty()) return std::nullopt;
  const uint8_t first = uint8_t(bytes[0]);
  if (first == uint8_t(kEsc)) return DecodeEscape(bytes, complete, used);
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
