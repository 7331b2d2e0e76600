// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/text_console.h"

#include <algorithm>

namespace traccia {

namespace {
// The keyboard buffer of a line holds this many characters; further keys are dropped.
constexpr std::size_t kLineCapacity = 126;

// Codes from 128 up pass, being code page 437 characters; control codes, 127 and extended keys do
// not.
bool Printable(const Key& key) { return !key.extended && key.code >= 32 && key.code != 127; }
}  // namespace

TextConsole::TextConsole(Display& display, Presenter& presenter) : display_(display), presenter_(presenter) {
  PlaceCursor(1, 1);
}

// Marks the display changed even for a caller that only reads the cell, since the reference
// returned may be written through.
TextCell& TextConsole::WindowCell(int column, int row) {
  display_.Changed();
  // Both positions are 1-based and the cells 0-based: column 3 of a window at left 10 is cell 10 +
  // 3 - 2 = 11.
  return display_.Cell(windowLeft_ + column - 2, windowTop_ + row - 2);
}

void TextConsole::PlaceCursor(int column, int row) {
  column_ = column;
  row_ = row;
  display_.Changed();
  display_.cursorColumn = windowLeft_ + column - 2;
  display_.cursorRow = windowTop_ + row - 2;
}

// A window that does not fit is ignored whole, cursor included. A valid one takes the cursor to
// its top left and leaves the cells as they are.
void TextConsole::SetTextWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kTextColumns || bottom > kTextRows || left > right || top > bottom) return;
  windowLeft_ = left, windowTop_ = top, windowRight_ = right, windowBottom_ = bottom;
  PlaceCursor(1, 1);
}

void TextConsole::ClearWindow() {
  for (int row = 1; row <= Height(); ++row) {
    for (int column = 1; column <= Width(); ++column) WindowCell(column, row) = {' ', Attribute()};
  }
  PlaceCursor(1, 1);
}

void TextConsole::RemoveRow(int removed) {
  // Going downwards reads each row before it is overwritten. When the bottom row is the one
  // removed, nothing is copied and it is only blanked.
  for (int row = removed; row < Height(); ++row) {
    for (int column = 1; column <= Width(); ++column) WindowCell(column, row) = WindowCell(column, row + 1);
  }
  for (int column = 1; column <= Width(); ++column) WindowCell(column, Height()) = {' ', Attribute()};
}

void TextConsole::DeleteLine() { RemoveRow(row_); }

void TextConsole::MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > Width() || row > Height()) return;
  PlaceCursor(column, row);
}

void TextConsole::SetForeColor(int color) { foreColor_ = color & 0x0F; }
// Three bits only: the background goes into the attribute above the four bits of the foreground.
void TextConsole::SetBackColor(int color) { backColor_ = color & 0x07; }

// To column 1 of the next row; below the bottom row the window scrolls up one row.
void TextConsole::NextRow() {
  if (row_ < Height()) {
    PlaceCursor(1, row_ + 1);
    return;
  }
  RemoveRow(1);
  PlaceCursor(1, row_);
}

// Wraps as soon as the last column is filled, not at the next character, so writing the bottom
// right cell scrolls the window at once.
void TextConsole::PutCharacter(uint8_t c) {
  WindowCell(column_, row_) = {c, Attribute()};
  if (column_ < Width()) {
    PlaceCursor(column_ + 1, row_);
  } else {
    NextRow();
  }
}

void TextConsole::WriteText(std::string_view text) {
  for (char c : text) PutCharacter(static_cast<uint8_t>(c));
}

void TextConsole::WriteLine(std::string_view text) {
  WriteText(text);
  NextRow();
}

// The end of input is remembered, so that the presenter is not asked again after it has returned
// no key.
std::optional<Key> TextConsole::NextKey(bool takePointer) {
  for (;;) {
    if (inputEnded_) return std::nullopt;
    std::optional<Key> key = presenter_.WaitKey(display_);
    if (!key) inputEnded_ = true;
    if (!key || !key->pointer || takePointer) return key;
  }
}

// The echo is contiguous, so the last character sits just before the cursor, on the row above
// when it filled the last column. Once scrolled out of the window it is no longer on screen.
void TextConsole::EraseLastEcho() {
  if (column_ > 1) {
    PlaceCursor(column_ - 1, row_);
  } else if (row_ > 1) {
    PlaceCursor(Width(), row_ - 1);
  } else {
    return;
  }
  WindowCell(column_, row_) = {' ', Attribute()};
}

// maxLength shortens only the result, after Enter: 1abc with a limit of 2 returns 1a but stays on
// screen whole. If input ends before Enter, what was typed is dropped.
std::string TextConsole::ReadLine(int maxLength) {
  std::string line;
  for (;;) {
    std::optional<Key> key = NextKey();
    if (!key) return "";
    if (!key->extended && key->code == keys::kEnter) break;
    if (!key->extended && key->code == keys::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseLastEcho();
      }
    } else if (!key->extended && key->code == keys::kEsc) {
      for (; !line.empty(); line.pop_back()) EraseLastEcho();
    } else if (Printable(*key) && line.size() < kLineCapacity) {
      line += static_cast<char>(key->code);
      PutCharacter(key->code);
    }
  }
  NextRow();
  // A negative length is raised to 0 first, as it would turn into a huge size when cast.
  line.resize(std::min<std::size_t>(line.size(), static_cast<std::size_t>(std::max(maxLength, 0))));
  return line;
}

uint8_t TextConsole::ReadAnswer() {
  std::string line = ReadLine(kLineCapacity);
  return line.empty() ? keys::kEnter : static_cast<uint8_t>(line[0]);
}

uint8_t TextConsole::WaitKey() {
  for (;;) {
    const Key key = WaitKeyOrPointer();
    if (!key.pointer) return key.code;
  }
}

// An extended key takes two calls: the first returns 0 and keeps the scan code, the second returns
// that code without waiting. The left arrow gives 0, then 75.
Key TextConsole::WaitKeyOrPointer() {
  if (pendingScanCode_) {
    uint8_t scan = *pendingScanCode_;
    pendingScanCode_.reset();
    return Key::Character(scan);
  }
  std::optional<Key> key = NextKey(true);
  // Ended input reads as Esc.
  if (!key) return Key::Character(keys::kEsc);
  if (key->pointer) return *key;
  if (key->extended) {
    pendingScanCode_ = key->code;
    return Key::Character(0);
  }
  return Key::Character(key->code);
}

void TextConsole::Pause(int ms) { presenter_.Sleep(ms, display_); }

void TextConsole::StartTone(int hz) {
  if (hz > 18) presenter_.StartTone(hz);
}

void TextConsole::StopTone() { presenter_.StopTone(); }

}  // namespace traccia
