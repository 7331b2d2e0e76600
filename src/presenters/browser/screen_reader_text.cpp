// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/browser/screen_reader_text.h"

#include <string_view>

#include "machine/colors.h"
#include "machine/cp437.h"

namespace traccia {

namespace {

// "LABEL: da LOW a HIGH".
std::string Range(const std::string& label, const std::string& low, const std::string& high) {
  std::string line = Cp437ToUtf8(TrimBlanks(label));
  return line.append(": da ").append(Cp437ToUtf8(TrimBlanks(low))).append(" a ").append(Cp437ToUtf8(TrimBlanks(high)));
}

std::vector<std::string> PlotLines(const PlotModel& plot) {
  std::string title, xLabel, yLabel;
  std::vector<std::string> ends;  // light red: x low, x high, y low, y high
  for (const PlotText& text : plot.texts) {
    // Texts are told apart by place and colour, and the order of the tests matters: a light red
    // text above y 25 still counts as title. Several texts up there are joined with spaces.
    if (text.y < 25) {
      if (!title.empty()) title += ' ';
      title += Cp437ToUtf8(TrimBlanks(text.text));
    } else if (text.color == colors::kLightRed) {
      ends.push_back(text.text);
    } else if (text.direction == TextDirection::Vertical) {
      yLabel = text.text;
    } else if (text.y > 455 && text.color == colors::kWhite) {
      xLabel = text.text;
    }
  }
  std::vector<std::string> lines = {title};
  // The ends are known only by their order in plot.texts, so the ranges are left out unless there
  // are exactly four. The result then has two lines, title and readout, instead of four.
  if (ends.size() == 4) {
    lines.push_back(Range(xLabel, ends[0], ends[1]));
    lines.push_back(Range(yLabel, ends[2], ends[3]));
  }
  // Label and value in turns: "ascissa = 1.20E+00, ordinata = 9.32E-01".
  std::string readout;
  for (std::size_t i = 0; i < plot.readout.size(); ++i) {
    // An odd i is a value, set off by a space from its label; an even i above 0 starts the next
    // pair after a comma.
    if (i > 0) readout += i % 2 == 0 ? ", " : " ";
    readout += Cp437ToUtf8(TrimBlanks(plot.readout[i].text));
  }
  lines.push_back(readout);
  return lines;
}

}  // namespace

std::vector<std::string> ScreenReaderText(const Display& display) {
  if (display.graphicsMode) return display.plot.drawn ? PlotLines(display.plot) : std::vector<std::string>{};
  std::vector<std::string> rows;
  for (int row = 0; row < kTextRows; ++row) {
    std::string text;
    for (int column = 0; column < kTextColumns; ++column) text += static_cast<char>(display.Cell(column, row).character);
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes "".
    rows.push_back(Cp437ToUtf8(text.substr(0, text.find_last_not_of(' ') + 1)));
  }
  return rows;
}

}  // namespace traccia
