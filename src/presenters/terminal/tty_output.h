// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <termios.h>

#include <string_view>

#include "presenters/terminal/terminal_output.h"
#include "presenters/terminal/terminal_writer.h"

namespace traccia {

// The terminal on standard input and output: bytes through a writer that never blocks, the
// keyboard's modes on standard input, saved as they were found when it is made.
class TtyOutput : public TerminalOutput {
 public:
  TtyOutput();

  bool Write(std::string_view bytes) override { return writer_.Write(bytes); }
  bool CutShort() const override { return writer_.CutShort(); }
  void TakeKeys() override;
  void GiveBackKeys() override;

  TerminalWriter& Writer() { return writer_; }

 private:
  TerminalWriter writer_;
  termios saved_{};
  bool savedModes_ = false;
};

}  // namespace traccia
