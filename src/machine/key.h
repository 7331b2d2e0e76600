// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace traccia {

// One key press as the keyboard gives it: a code page 437 character, or an extended key
// (arrows, function keys) known by its scan code, which WaitKey hands out as 0 and then the code.
struct Key {
  bool extended = false;
  uint8_t code = 0;  // the character, or the scan code of an extended key
  // Not a key but the pointer (a mouse button or a touch) pressed or dragged at pixel (x, y)
  // of the graphics frame; only the plot's crosshair answers it, everything else passes it by.
  bool pointer = false;
  int x = 0, y = 0;

  static constexpr Key Character(uint8_t c) { return {false, c}; }
  static constexpr Key Extended(uint8_t scan) { return {true, scan}; }
  // A key that gives no character (a typed character with no code page 437 form).
  static constexpr Key WithoutCharacter() { return {true, 0}; }
  static constexpr Key PointerAt(int x, int y) { return {false, 0, true, x, y}; }
};

namespace keys {
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanF1 = 59;  // F1 … F10 are 59 … 68
}  // namespace keys

}  // namespace traccia
