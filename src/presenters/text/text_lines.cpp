// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/text/text_lines.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "machine/colors.h"
#include "machine/cp437.h"

namespace traccia {

namespace {

constexpr std::string_view kEndOfCurve = "fine della curva";

// Row r of the screen, code page 437, without its leading blanks and, but up to the cursor on
// its own row, its trailing ones: the blank after a question is where the answer goes.
std::string RowText(const Display& display, int r) {
  std::string row(kTextColumns, ' ');
  for (int c = 0; c < kTextColumns; ++c) {
    const uint8_t character = display.Cell(c, r).character;
    row[std::size_t(c)] = character == 0 ? ' ' : char(character);
  }
  const std::size_t first = row.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  std::size_t end = row.find_last_not_of(' ') + 1;
  if (r == display.cursorRow && std::size_t(display.cursorColumn) > end) end = std::size_t(display.cursorColumn);
  return row.substr(first, end - first);
}

}  // namespace

std::string PlotDescription(const PlotModel& model) {
  std::vector<std::string_view> titles, ends;
  for (const PlotText& text : model.texts) {
    if (text.color == colors::kLightRed) ends.push_back(TrimBlanks(text.text));
    // The title's texts, in the colours of their curves (white for one curve).
    if (!model.texts.empty() && text.y == model.texts.front().y && text.text != ",") titles.push_back(text.text);
  }
  std::string line;
  if (titles.size() == 1) {
    line = titles[0];
  } else {
    for (std::size_t i = 0; i < titles.size(); ++i) {
      line.append(i == 0 ? "" : ", ").append("y").append(std::to_string(i + 1)).append(" = ").append(titles[i]);
    }
  }
  if (ends.size() == 4) {
    line.append(", w da ").append(ends[0]).append(" a ").append(ends[1]);
    line.append(", y da ").append(ends[2]).append(" a ").append(ends[3]);
  }
  return line;
}

std::string ReadoutLine(const PlotModel& model) {
  std::string line;
  for (std::size_t i = 0; i + 1 < model.readout.size(); i += 2) {
    line.append(i == 0 ? "" : "   ").append(TrimBlanks(model.readout[i].text)).append(" ");
    line.append(TrimBlanks(model.readout[i + 1].text));
  }
  return line;
}

std::string TextLines::Show(const Display& display) {
  if (display.changes == changes_) return "";
  changes_ = display.changes;
  return display.graphicsMode ? ShowPlot(display) : ShowText(display);
}

std::string TextLines::ShowPlot(const Display& display) {
  if (!display.plot.drawn) return "";
  std::string out;
  if (!inPlot_) {
    out = CloseOpenLine() + Cp437ToUtf8(PlotDescription(display.plot)) + "\n";
    inPlot_ = true;
    readout_.clear();
  }
  std::string readout = ReadoutLine(display.plot);
  if (!readout.empty() && readout != readout_) {
    out += Cp437ToUtf8(readout) + "\n";
    readout_ = std::move(readout);
  }
  return out;
}

namespace {

// How many rows the screen has scrolled up since seen, below the rows that stayed as they were
// (the window may leave a heading out): every row from the first changed one is the one shift
// rows below it was, and something is still there; 0 when it has not scrolled.
int ScrolledBy(const std::array<std::string, kTextRows>& seen, const std::array<std::string, kTextRows>& rows) {
  auto same = [](std::string_view a, std::string_view b) { return TrimBlanks(a) == TrimBlanks(b); };
  int top = 0;
  while (top < kTextRows && same(rows[std::size_t(top)], seen[std::size_t(top)])) ++top;
  for (int shift = 1; top + shift < kTextRows; ++shift) {
    bool all = true, something = false;
    for (int r = top; r + shift < kTextRows && all; ++r) {
      all = same(rows[std::size_t(r)], seen[std::size_t(r + shift)]);
      something = something || !TrimBlanks(rows[std::size_t(r)]).empty();
    }
    if (all && something) return shift;
  }
  return 0;
}

}  // namespace

std::string TextLines::ShowText(const Display& display) {
  inPlot_ = false;
  std::array<std::string, kTextRows> rows;
  for (int r = 0; r < kTextRows; ++r) rows[std::size_t(r)] = RowText(display, r);
  // A line end on the last row scrolls the screen: what moved up has been told already.
  std::string out;
  if (const int shift = rows == seen_ ? 0 : ScrolledBy(seen_, rows); shift > 0) {
    if (openRow_ >= 0 && openRow_ < shift) out += CloseOpenLine();  // gone over the top
    if (openRow_ >= 0) openRow_ -= shift;
    const auto top = std::find_if(seen_.begin(), seen_.end(), [&](const std::string& row) {
      return TrimBlanks(row) != TrimBlanks(rows[std::size_t(&row - seen_.data())]);
    });
    std::shift_left(top, seen_.end(), shift);
    for (int r = kTextRows - shift; r < kTextRows; ++r) seen_[std::size_t(r)].clear();
  }
  for (int r = 0; r < kTextRows; ++r) {
    std::string& text = rows[std::size_t(r)];
    std::string& seen = seen_[std::size_t(r)];
    if (r != display.cursorRow && r != openRow_) {
      if (text != seen && !text.empty()) out += CloseOpenLine() + Cp437ToUtf8(text) + "\n";
      seen = std::move(text);
      continue;
    }
    // The cursor's row is the open line, begun afresh when the cursor comes to it: a question
    // asked again is told again.
    if (r != openRow_) {
      out += CloseOpenLine();
      seen.clear();
      openRow_ = r;
    }
    // Typing only adds at the end or takes back from it; anything else on the row is a new
    // line (another question in the same place), and a row wiped ends the line as it was.
    if (text.starts_with(seen)) {
      out += Cp437ToUtf8(std::string_view(text).substr(seen.size()));
    } else if (!text.empty() && seen.starts_with(text)) {
      for (std::size_t i = text.size(); i < seen.size(); ++i) out += "\b \b";  // one byte a character
    } else {
      out += '\n';
      out += Cp437ToUtf8(text);
    }
    seen = std::move(text);
    if (r != display.cursorRow) out += CloseOpenLine();  // Enter took the cursor on
  }
  return out;
}

std::string TextLines::CloseOpenLine() {
  if (openRow_ < 0) return "";
  const bool written = !seen_[std::size_t(openRow_)].empty();
  openRow_ = -1;
  return written ? "\n" : "";
}

std::string TextLines::Beep() {
  if (!inPlot_) return "";
  return std::string(kEndOfCurve) + "\n";
}

std::string TextLines::Close() { return CloseOpenLine(); }

}  // namespace traccia
