// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/plot_model.h"

namespace traccia {

// What the graphics screen draws for a text, in the frame's pixels: the stroked glyphs'
// strokes (runs of pixel positions joined by straight lines, a run of one a dot) and the
// bitmap glyphs' lit pixels (letters beyond ASCII).
struct TextMarks {
  std::vector<std::vector<PlotPoint>> strokes;
  std::vector<PlotPoint> pixels;
};
TextMarks MarksOf(const PlotText& text);

// Where a text layer of a vector export puts the characters of a text so that they lie over
// its marks: the start of the baseline (the capitals' foot), in frame coordinates, the
// writing's direction (a vertical text reads upward) and its length; the font's size is the
// small font's height.
struct TextBaseline {
  int x = 0, y = 0;
  bool upward = false;
  int length = 0;
};
TextBaseline BaselineOf(const PlotText& text);

// Code page 437 as Latin-1 (the texts of PNG chunks, and of a PDF's standard fonts), a
// character it lacks as '?'.
std::string Cp437ToLatin1(std::string_view cp437);

}  // namespace traccia
