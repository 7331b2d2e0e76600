// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/display.h"
#include "machine/presenter.h"

namespace traccia {

// The 80 x 25 text console: a window, a cursor and colours over the display's cells, echoed
// line input, single keys, pauses and tones. Positions are 1-based, column first, relative to
// the current window except in SetTextWindow. Texts are code page 437 bytes.
class TextConsole {
 public:
  TextConsole(Display& display, Presenter& presenter);

  void SetTextWindow(int left, int top, int right, int bottom);
  void ClearWindow();
  void DeleteLine();
  void MoveCursor(int column, int row);
  void SetForeColor(int color);  // 0-15
  void SetBackColor(int color);  // 0-7
  void WriteText(std::string_view text);
  void WriteLine(std::string_view text);

  std::string ReadLine(int maxLength);
  uint8_t ReadAnswer();  // first character of the line, 13 when it is empty
  uint8_t WaitKey();     // extended keys: 0, then the scan code
  // As WaitKey, but the pointer on the graphics frame comes back too, as itself.
  Key WaitKeyOrPointer();
  void Pause(int ms);
  void StartTone(int hz);  // 18 Hz or less is ignored
  void StopTone();

  // Input has ended (the script ran out, the terminal closed): from then on WaitKey gives Esc
  // and ReadLine an empty line at once, and the program is expected to end.
  bool InputEnded() const { return inputEnded_; }

 private:
  int Width() const { return windowRight_ - windowLeft_ + 1; }
  int Height() const { return windowBottom_ - windowTop_ + 1; }
  uint8_t Attribute() const { return static_cast<uint8_t>(backColor_ << 4 | foreColor_); }
  TextCell& WindowCell(int column, int row);  // window-relative, 1-based
  void PlaceCursor(int column, int row);      // also shows it on the display
  void PutCharacter(uint8_t c);
  void RemoveRow(int row);  // rows below move up; the bottom row becomes blank
  void NextRow();
  void EraseLastEcho();
  // nullopt once input has ended. The pointer is passed by unless it is asked for.
  std::optional<Key> NextKey(bool takePointer = false);

  Display& display_;
  Presenter& presenter_;
  bool inputEnded_ = false;
  std::optional<uint8_t> pendingScanCode_;
  int windowLeft_ = 1, windowTop_ = 1, windowRight_ = kTextColumns, windowBottom_ = kTextRows;
  int column_ = 1, row_ = 1;  // the cursor, window-relative
  int foreColor_ = 7, backColor_ = 0;
};

}  // namespace traccia
