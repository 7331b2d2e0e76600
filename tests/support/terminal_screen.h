// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What a terminal would show of the bytes written to it, for tests that read a program's raw
// output or tmux's capture-pane -e: the characters and the colours of each cell, the colours
// as RGB by the standard meaning of the codes, so that a test does not take the program's word
// for what its codes mean.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/cp437.h"

namespace traccia::support {

struct ScreenCell {
  char32_t character = U' ';
  int64_t foreground = -1, background = -1;  // 0xRRGGBB, or -1: the terminal's own
  bool bold = false, reverse = false;
  bool written = false;
};

// The RGB a colour number of SGR 38;5 / 48;5 stands for: the 16 named colours as the PC
// colours of the same names (red AA0000, yellow as the PC's brown, bright yellow FFFF55), then
// the 6 x 6 x 6 cube and the grey ramp as xterm defines them.
inline uint32_t StandardColour(int number) {
  static const uint32_t kNamed[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
                                      0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  if (number < 16) return kNamed[number];
  if (number >= 232) {
    const uint32_t grey = uint32_t(8 + 10 * (number - 232));
    return grey << 16 | grey << 8 | grey;
  }
  const int cube = number - 16;
  auto level = [](int i) { return uint32_t(i == 0 ? 0 : 55 + 40 * i); };
  return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

// Whether two colours differ by at most a few levels in each component (AA shown as AF).
inline bool SameColourNearly(int64_t a, uint32_t b) {
  if (a < 0) return false;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int difference = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
    if (difference > 10 || difference < -10) return false;
  }
  return true;
}

class TerminalScreen {
 public:
  TerminalScreen(int columns, int rows) : columns_(columns), rows_(rows), cells_(std::size_t(columns * rows)) {}

  // Takes bytes: characters in UTF-8, CR, LF, cursor positioning (CSI H) and SGR; every other
  // control sequence (CSI, OSC, DCS, APC) is passed over.
  void Write(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const char c = bytes[i];
      if (c == '\x1b' && i + 1 < bytes.size()) {
        i = Escape(bytes, i);
      } else if (c == '\r') {
        column_ = 0;
        ++i;
      } else if (c == '\n') {
        row_ = std::min(row_ + 1, rows_ - 1);
        column_ = 0;  // as capture-pane's lines and a terminal's ONLCR give it
        ++i;
      } else if (uint8_t(c) < 0x20) {
        ++i;
      } else {
        std::size_t at = i;
        const std::optional<char32_t> character = NextUtf8Character(bytes, at);
        i = character ? at : i + 1;
        if (column_ < columns_ && row_ < rows_) {
          ScreenCell& cell = cells_[std::size_t(row_ * columns_ + column_)];
          cell = pen_;
          cell.character = character.value_or(U'?');
          cell.written = true;
        }
        ++column_;
      }
    }
  }

  const ScreenCell& At(int column, int row) const { return cells_[std::size_t(row * columns_ + column)]; }
  std::string Row(int row) const {
    std::string text;
    for (int column = 0; column < columns_; ++column) AppendUtf8(text, At(column, row).character);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

 private:
  std::size_t Escape(std::string_view bytes, std::size_t i) {
    const char kind = bytes[i + 1];
    if (kind == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && (uint8_t(bytes[end]) < 0x40 || uint8_t(bytes[end]) > 0x7E)) ++end;
      if (end == bytes.size()) return end;
      const std::string_view body = bytes.substr(i + 2, end - i - 2);
      if (bytes[end] == 'm') Sgr(body);
      if (bytes[end] == 'H' && (body.empty() || body[0] != '?')) {
        const std::vector<int> numbers = Numbers(body);
        row_ = std::max(numbers.empty() || numbers[0] == 0 ? 1 : numbers[0], 1) - 1;
        column_ = std::max(numbers.size() < 2 || numbers[1] == 0 ? 1 : numbers[1], 1) - 1;
      }
      return end + 1;
    }
    if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {  // up to ST or BEL
      for (std::size_t end = i + 2; end < bytes.size(); ++end) {
        if (bytes[end] == '\a') return end + 1;
        if (bytes[end] == '\x1b' && end + 1 < bytes.size() && bytes[end + 1] == '\\') return end + 2;
      }
      return bytes.size();
    }
    return i + 2;  // ESC 7, ESC 8, ESC =, ...
  }

  static std::vector<int> Numbers(std::string_view body) {
    std::vector<int> numbers(1, 0);
    for (char c : body) {
      if (c == ';' || c == ':') numbers.push_back(0);
      if (c >= '0' && c <= '9') numbers.back() = numbers.back() * 10 + (c - '0');
    }
    return numbers;
  }

  void Sgr(std::string_view body) {
    const std::vector<int> n = Numbers(body);
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int code = n[k];
      if (code == 0) pen_ = {};
      if (code == 1) pen_.bold = true;
      if (code == 22) pen_.bold = false;
      if (code == 7) pen_.reverse = true;
      if (code == 27) pen_.reverse = false;
      if (code >= 30 && code <= 37) pen_.foreground = StandardColour(code - 30);
      if (code >= 90 && code <= 97) pen_.foreground = StandardColour(code - 90 + 8);
      if (code >= 40 && code <= 47) pen_.background = StandardColour(code - 40);
      if (code >= 100 && code <= 107) pen_.background = StandardColour(code - 100 + 8);
      if (code == 39) pen_.foreground = -1;
      if (code == 49) pen_.background = -1;
      if ((code == 38 || code == 48) && k + 1 < n.size()) {
        int64_t& colour = code == 38 ? pen_.foreground : pen_.background;
        if (n[k + 1] == 5 && k + 2 < n.size()) {
          colour = StandardColour(n[k + 2] & 0xFF);
          k += 2;
        } else if (n[k + 1] == 2 && k + 4 < n.size()) {
          colour = int64_t(n[k + 2]) << 16 | int64_t(n[k + 3]) << 8 | n[k + 4];
          k += 4;
        }
      }
    }
  }

  int columns_, rows_;
  std::vector<ScreenCell> cells_;
  ScreenCell pen_;
  int row_ = 0, column_ = 0;
};

}  // namespace traccia::support
