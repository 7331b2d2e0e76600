// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/display.h"

namespace traccia {

// The display told as plain lines, for a screen reader, a braille line, a `script` log or a
// terminal that cannot move its cursor: no escape sequence, no colour, nothing drawn twice.
// Each new row of the text screen is written once as a line, top to bottom, blanks trimmed;
// the row of the cursor stays open, so that an answer appears as it is typed and a Backspace
// takes its character back with the terminal's own erase (BS, space, BS). At the plot: one line
// of what is drawn, then one line of the readout whenever it changes.
class TextLines {
 public:
  // What is new on the display since the last call, as UTF-8 lines ("" when nothing is).
  std::string Show(const Display& display);
  // A beep: at the plot, the word that says the crosshair met the end of the curve.
  std::string Beep();
  // The program has ended: the open line is ended.
  std::string Close();

 private:
  std::string ShowText(const Display& display);
  std::string ShowPlot(const Display& display);
  std::string CloseOpenLine();

  uint64_t changes_ = ~uint64_t(0);
  std::array<std::string, kTextRows> seen_{};  // code page 437, as last written
  int openRow_ = -1;      // the row whose line has no line end yet
  bool inPlot_ = false;   // the plot's line is written
  std::string readout_;   // the last readout line written
};

// The line that tells a drawn plot: "y = sin(w), w da -3.00E+00 a 3.00E+00, y da -1.00E+00
// a 1.00E+00", "y1 = w, y2 = w/2, w da ..." for two curves; code page 437.
std::string PlotDescription(const PlotModel& model);
// The readout as one line: "ascissa = 3.00E-02   ordinata = 2.99E-02"; code page 437.
std::string ReadoutLine(const PlotModel& model);

}  // namespace traccia
