// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace traccia {

// Where the terminal's view writes: the terminal itself in the program (its own file description,
// the keyboard's modes on the terminal device), memory in the tests.
class TerminalOutput {
 public:
  virtual ~TerminalOutput() = default;
  // Writes all of bytes; false when they did not all get through.
  virtual bool Write(std::string_view bytes) = 0;
  // Whether a write was left part way, perhaps in the middle of an escape sequence.
  virtual bool CutShort() const = 0;
  // The keys into the program's modes (one by one, unechoed) as its screen is entered, and given
  // back as they were found once it has been left.
  virtual void TakeKeys() = 0;
  virtual void GiveBackKeys() = 0;
};

}  // namespace traccia
