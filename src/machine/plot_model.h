// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

namespace traccia {

enum class TextDirection { Horizontal, Vertical };

// The point of a text its position was computed from: a title centred over the frame, a value
// ending at its edge. A view with another font lays the text out from that point.
enum class TextAnchor { kStart, kMiddle, kEnd };

// Pixel coordinates of the 640 x 480 frame, colours 0-15 of the PC palette.
struct PlotPoint {
  int x = 0, y = 0;
};

struct PlotBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // corners included
  int color = 0;
};

struct PlotLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int color = 0;
  int width = 1;  // 1 or 3
};

// A curve is its samples' pixels joined by straight segments.
struct PlotCurve {
  int color = 0;
  std::vector<PlotPoint> points;
};

// A text as the graphics screen writes it: (x, y) is the top-left corner of its box, for a
// vertical text the box of the turned text, which reads upward. width is its length along the
// writing in pixels.
struct PlotText {
  int x = 0, y = 0;
  TextDirection direction = TextDirection::Horizontal;
  TextAnchor anchor = TextAnchor::kStart;
  int color = 0;
  int width = 0;
  std::string text;  // code page 437
};

struct PlotCrosshair {
  bool shown = false;
  int sample = 0;
  int x = 0, y = 0;  // its centre
  int reach = 0;     // the arms go from centre - reach to centre + reach
  int color = 0;
};

// What the plot on the graphics screen is made of, kept by the plotter beside the pixels as it
// draws them, so that a view too coarse for the pixels (terminal cells) or free of them (a
// vector file) can show the same plot. Everything is in drawing order: later on top.
struct PlotModel {
  bool drawn = false;  // a plot is on the graphics screen
  std::string title;   // what the title texts say, in code page 437: "y = sin(w)", "w,w/2"
  PlotBox area;        // filled
  std::vector<PlotLine> frame, axes, grid;
  std::vector<PlotCurve> curves;
  std::vector<PlotText> texts;  // title, axis labels, range ends, the origin's 0
  PlotBox readoutPanel;
  std::vector<PlotText> readout;  // over the panel, written again at every crosshair step
  PlotCrosshair crosshair;

  void Clear() { *this = PlotModel(); }
};

}  // namespace traccia
