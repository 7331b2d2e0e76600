// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_captions.h"

#include <algorithm>
#include <cstdint>

#include "machine/cp437.h"

namespace traccia {

namespace {

// The picture's texts a line a row: those side by side (the x range's ends and its label)
// joined in their order across, a vertical one (the y label) on a line of its own, at the
// height of its middle.
std::vector<std::string> TextLines(const PlotModel& plot) {
  struct Placed {
    int height, x;
    const PlotText* text;
  };
  std::vector<Placed> placed;
  for (const PlotText& text : plot.texts) {
    const bool vertical = text.direction != TextDirection::Horizontal;
    placed.push_back({vertical ? text.y + text.width / 2 : text.y, text.x, &text});
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.height != b.height ? a.height < b.height : a.x < b.x; });
  std::vector<std::string> lines;
  int lastHeight = -1;
  bool lastVertical = true;
  for (const Placed& one : placed) {
    const bool vertical = one.text->direction != TextDirection::Horizontal;
    std::string shown = Cp437ToUtf8(TrimBlanks(one.text->text));
    if (shown.empty()) continue;
    if (!vertical && !lastVertical && one.height == lastHeight && !lines.empty()) {
      // The title's pieces (curve 1's, the comma, curve 2's) close up; others stand apart.
      lines.back() += (shown == "," ? "" : lines.back().ends_with(",") ? " " : "  ") + shown;
    } else {
      lines.push_back(shown);
    }
    lastHeight = one.height;
    lastVertical = vertical;
  }
  return lines;
}

// text cut to width columns, at a character's end.
std::string Within(const std::string& text, int width) {
  std::string kept;
  int used = 0;
  for (std::size_t i = 0; i < text.size() && used < width;) {
    const std::size_t length = std::max<std::size_t>(Utf8Length(static_cast<uint8_t>(text[i])), 1);
    kept.append(text, i, length);
    i += length;
    ++used;
  }
  return kept;
}

}  // namespace

std::string ReadoutValues(const PlotModel& plot) {
  std::string values;
  for (const PlotText& text : plot.readout) {
    if (!values.empty()) values += ' ';
    values += Cp437ToUtf8(text.text);
  }
  return values;
}

std::vector<PictureCaption> PictureCaptions(const PlotModel& plot, const PictureArea& area, int columns, int rows) {
  std::vector<PictureCaption> captions;
  if (!plot.drawn || columns <= 0) return captions;
  int nextRow = area.rows;
  if (!plot.readout.empty() && area.rows < rows) {
    captions.push_back({area.rows, 0, Within(ReadoutValues(plot), columns), true});
    ++nextRow;
  }
  const std::vector<std::string> lines = TextLines(plot);
  const int rightColumn = area.columns + 1;
  const int rightWidth = columns - rightColumn;
  const bool beside = rightWidth >= kLeastCaptionColumns;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = beside ? int(i) : nextRow + int(i);
    if (row >= (beside ? area.rows : rows)) break;
    captions.push_back({row, beside ? rightColumn : 0, Within(lines[i], beside ? rightWidth : columns), false});
  }
  return captions;
}

}  // namespace traccia
