// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_svg.h"

#include <algorithm>
#include <cstdio>

#include "machine/cp437.h"
#include "machine/display.h"
#include "machine/small_font.h"
#include "files/output_file.h"

namespace traccia {

namespace {

std::string Color(int color) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06X", unsigned(kPalette[std::size_t(color & 0x0F)]));
  return hex;
}

// Code page 437 as UTF-8, escaped for an attribute or character data.
std::string Escaped(const std::string& cp437) {
  std::string out;
  for (const char c : Cp437ToUtf8(cp437)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A pixel's centre: strokes of width 1 through it cover just that pixel.
std::string Centre(int64_t x, int64_t y) { return std::to_string(x) + ".5," + std::to_string(y) + ".5"; }

void Box(std::string& svg, const PlotBox& box) {
  const int left = std::min(box.x1, box.x2), top = std::min(box.y1, box.y2);
  const int width = std::abs(box.x2 - box.x1) + 1, height = std::abs(box.y2 - box.y1) + 1;
  svg += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" fill=\"" + Color(box.color) + "\"/>\n";
}

// Along the pixels' centres, from the first pixel's edge to the last one's, at the line's width:
// a straight line covers just its pixels. A slanting one goes from centre to centre.
void Line(std::string& svg, const PlotLine& line) {
  std::string ends;
  if (line.y1 == line.y2) {
    ends = "x1=\"" + std::to_string(std::min(line.x1, line.x2)) + "\" y1=\"" + std::to_string(line.y1) + ".5\" x2=\"" +
           std::to_string(std::max(line.x1, line.x2) + 1) + "\" y2=\"" + std::to_string(line.y1) + ".5\"";
  } else if (line.x1 == line.x2) {
    ends = "x1=\"" + std::to_string(line.x1) + ".5\" y1=\"" + std::to_string(std::min(line.y1, line.y2)) + "\" x2=\"" +
           std::to_string(line.x1) + ".5\" y2=\"" + std::to_string(std::max(line.y1, line.y2) + 1) + "\"";
  } else {
    ends = "x1=\"" + std::to_string(line.x1) + ".5\" y1=\"" + std::to_string(line.y1) + ".5\" x2=\"" +
           std::to_string(line.x2) + ".5\" y2=\"" + std::to_string(line.y2) + ".5\" stroke-linecap=\"square\"";
  }
  svg += "<line " + ends + " stroke=\"" + Color(line.color) + "\" stroke-width=\"" + std::to_string(line.width) + "\"/>\n";
}

void Curve(std::string& svg, const PlotCurve& curve) {
  svg += "<polyline stroke=\"" + Color(curve.color) + "\" stroke-linecap=\"round\" points=\"";
  for (std::size_t k = 0; k < curve.points.size(); ++k) {
    if (k > 0) svg += ' ';
    svg += Centre(curve.points[k].x, curve.points[k].y);
  }
  svg += "\"/>\n";
}

// The text as the graphics screen writes it, glyph by glyph: the stroked glyphs' strokes as
// one path, the bitmap glyphs (letters beyond ASCII) as their pixels.
void Text(std::string& svg, const PlotText& text) {
  svg += "<g aria-label=\"" + Escaped(text.text) + "\" stroke=\"" + Color(text.color) + "\" fill=\"" +
         Color(text.color) + "\" stroke-linecap=\"round\">";
  const bool vertical = text.direction == TextDirection::Vertical;
  const int64_t width = SmallFontTextWidth(text.text);
  // Vertical text is the horizontal text turned counter-clockwise, reading upward.
  const auto x = [&](int64_t along, int64_t row) { return vertical ? text.x + row : text.x + along; };
  const auto y = [&](int64_t along, int64_t row) { return vertical ? text.y + width - 1 - along : text.y + row; };
  std::string path, pixels;
  int64_t pen = 0;
  for (const char c : text.text) {
    const uint8_t character = uint8_t(c);
    if (HasStrokeGlyph(character)) {
      for (const std::vector<PlotPoint>& stroke : StrokeGlyphStrokes(character)) {
        for (std::size_t k = 0; k < stroke.size(); ++k) {
          path += k == 0 ? 'M' : 'L';
          path += Centre(x(pen + stroke[k].x, stroke[k].y), y(pen + stroke[k].x, stroke[k].y));
        }
        if (stroke.size() == 1) path += "h0";
      }
    } else {
      const GlyphMask& glyph = SmallFontGlyph(character);
      for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
          if (glyph.Lit(column, row))
            pixels += "<rect x=\"" + std::to_string(x(pen + column, row)) + "\" y=\"" +
                      std::to_string(y(pen + column, row)) + "\" width=\"1\" height=\"1\" stroke=\"none\"/>";
    }
    pen += SmallFontGlyph(character).width;
  }
  if (!path.empty()) svg += "<path fill=\"none\" d=\"" + path + "\"/>";
  svg += pixels + "</g>\n";
}

}  // namespace

std::string PlotSvg(const PlotModel& model) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" viewBox=\"0 0 640 480\" role=\"img\" "
      "shape-rendering=\"crispEdges\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill=\"none\">\n";
  svg += "<title>" + Escaped(model.title) + "</title>\n";
  Box(svg, {0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1, 0});
  if (model.drawn) {
    Box(svg, model.area);
    for (const PlotLine& line : model.frame) Line(svg, line);
    for (const PlotLine& line : model.axes) Line(svg, line);
    for (const PlotLine& line : model.grid) Line(svg, line);
    for (const PlotCurve& curve : model.curves) Curve(svg, curve);
    for (const PlotText& text : model.texts) Text(svg, text);
    if (model.crosshair.shown) {
      const PlotCrosshair& c = model.crosshair;
      Line(svg, {c.x - c.reach, c.y, c.x + c.reach, c.y, c.color, 1});
      Line(svg, {c.x, c.y - c.reach, c.x, c.y + c.reach, c.color, 1});
    }
    Box(svg, model.readoutPanel);
    for (const PlotText& text : model.readout) Text(svg, text);
  }
  svg += "</svg>\n";
  return svg;
}

bool WritePlotSvg(const std::string& path, const PlotModel& model, std::string* error) {
  return WriteOutputFile(path, PlotSvg(model), error);
}

}  // namespace traccia
