// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_svg.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "exports/paper.h"
#include "exports/plot_canvas.h"
#include "exports/text_marks.h"
#include "files/output_file.h"
#include "machine/cp437.h"
#include "machine/display.h"
#include "machine/small_font.h"

namespace traccia {

namespace {

// Code page 437 as UTF-8, escaped for an attribute or character data.
std::string Escaped(const std::string& cp437) {
  std::string out;
  // Going byte by byte after the conversion is enough: every byte of a multi-byte UTF-8 character
  // is 0x80 or above, so none can be mistaken for markup.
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

// Appends SVG elements to the caller's string as each drawing call comes. The order of calls is
// the stacking order, since later elements cover earlier ones. Both the string and the palette are
// held by reference and must outlive the canvas.
class SvgCanvas : public PlotCanvas {
 public:
  SvgCanvas(std::string& svg, const std::array<uint32_t, 16>& palette) : svg_(svg), palette_(palette) {}

  void Box(const PlotBox& box) override {
    const int left = std::min(box.x1, box.x2), top = std::min(box.y1, box.y2);
    // The corners may come in either order and both belong to the box, hence the + 1: x from 150
    // to 629 is 480 pixels wide.
    const int width = std::abs(box.x2 - box.x1) + 1, height = std::abs(box.y2 - box.y1) + 1;
    svg_ += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + Color(box.color) +
            "\"/>\n";
  }

  // Along the pixels' centres, from the first pixel's edge to the last one's, at the line's
  // width: a straight line covers just its pixels. A slanting one goes from centre to centre.
  void Line(const PlotLine& line) override {
    std::string ends;
    // The root's butt caps add nothing past the ends, so the far end gets the + 1: pixels 150 to
    // 629 run from 150 to 630. A line of a single point also lands here and gets length 1.
    if (line.y1 == line.y2) {
      ends = "x1=\"" + std::to_string(std::min(line.x1, line.x2)) + "\" y1=\"" + std::to_string(line.y1) +
             ".5\" x2=\"" + std::to_string(std::max(line.x1, line.x2) + 1) + "\" y2=\"" + std::to_string(line.y1) +
             ".5\"";
    } else if (line.x1 == line.x2) {
      ends = "x1=\"" + std::to_string(line.x1) + ".5\" y1=\"" + std::to_string(std::min(line.y1, line.y2)) +
             "\" x2=\"" + std::to_string(line.x1) + ".5\" y2=\"" + std::to_string(std::max(line.y1, line.y2) + 1) +
             "\"";
    } else {
      // Square caps reach half the width beyond each centre; without them the end pixels would be
      // only partly covered.
      ends = "x1=\"" + std::to_string(line.x1) + ".5\" y1=\"" + std::to_string(line.y1) + ".5\" x2=\"" +
             std::to_string(line.x2) + ".5\" y2=\"" + std::to_string(line.y2) + ".5\" stroke-linecap=\"square\"";
    }
    svg_ += "<line " + ends + " stroke=\"" + Color(line.color) + "\" stroke-width=\"" + std::to_string(line.width) +
            "\"/>\n";
  }

  void Curve(const PlotCurve& curve) override {
    // The root's fill="none" keeps the polyline from being filled as a shape, and with no
    // stroke-width given SVG's default of 1 holds.
    svg_ += "<polyline stroke=\"" + Color(curve.color) + "\" stroke-linecap=\"round\" points=\"";
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      if (k > 0) svg_ += ' ';
      svg_ += Centre(curve.points[k].x, curve.points[k].y);
    }
    svg_ += "\"/>\n";
  }

  // The text as the graphics screen writes it, glyph by glyph: the stroked glyphs' strokes as
  // one path, the bitmap glyphs as their pixels; then the same characters as text, invisible,
  // over the strokes, for a reader's find and selection.
  void Text(const PlotText& text) override {
    const std::string characters = Escaped(text.text);
    // The group's colour serves as stroke for the path and as fill for the pixel squares; each of
    // them switches off the other one with "none".
    svg_ += "<g aria-label=\"" + characters + "\" stroke=\"" + Color(text.color) + "\" fill=\"" +
            Color(text.color) + "\" stroke-linecap=\"round\">";
    // The marks are already placed in the frame and turned for vertical text, so the group needs
    // no transform.
    const TextMarks marks = MarksOf(text);
    std::string path;
    for (const std::vector<PlotPoint>& stroke : marks.strokes) {
      for (std::size_t k = 0; k < stroke.size(); ++k) {
        path += k == 0 ? 'M' : 'L';
        path += Centre(stroke[k].x, stroke[k].y);
      }
      // A lone move draws nothing; the zero-length segment gives the round cap something to paint,
      // so a one-point stroke shows as a dot.
      if (stroke.size() == 1) path += "h0";
    }
    if (!path.empty()) svg_ += "<path fill=\"none\" d=\"" + path + "\"/>";
    for (const PlotPoint& pixel : marks.pixels)
      svg_ += "<rect x=\"" + std::to_string(pixel.x) + "\" y=\"" + std::to_string(pixel.y) +
              "\" width=\"1\" height=\"1\" stroke=\"none\"/>";
    svg_ += "</g>\n";
    const TextBaseline baseline = BaselineOf(text);
    // Text without width keeps its labelled group but gets no text element, as there is nothing to
    // stretch it over.
    if (baseline.length <= 0) return;
    const std::string x = std::to_string(baseline.x), y = std::to_string(baseline.y);
    svg_ += "<text x=\"" + x + "\" y=\"" + y + "\"";
    // Turning about the text's own start leaves x and y valid as they are; with y growing
    // downward, -90 is counter-clockwise.
    if (baseline.upward) svg_ += " transform=\"rotate(-90 " + x + " " + y + ")\"";
    // textLength fits whatever font the reader has to the strokes' length, and xml:space keeps
    // leading and repeated spaces, which would otherwise collapse and shift the characters.
    svg_ += " font-family=\"Courier, monospace\" font-size=\"" + std::to_string(kSmallFontHeight) + "\" textLength=\"" +
            std::to_string(baseline.length) +
            "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\" fill=\"#000000\" fill-opacity=\"0\">" +
            characters + "</text>\n";
  }

 private:
  std::string Color(int color) const {
    char hex[8];
    // The mask keeps the index within the 16 entries, so 18 reads entry 2. Six padded digits, the
    // # and the terminator fill the 8 bytes exactly.
    std::snprintf(hex, sizeof hex, "#%06X", unsigned(palette_[std::size_t(color & 0x0F)]));
    return hex;
  }

  std::string& svg_;
  const std::array<uint32_t, 16>& palette_;
};

}  // namespace

std::string PlotSvg(const PlotModel& model, const PlotExportOptions& options) {
  // Only the page size is scaled. The viewBox stays at the frame's pixels, so the canvas writes
  // the same coordinates at every scale.
  const std::string width = std::to_string(kGraphicsWidth * options.scale);
  const std::string height = std::to_string(kGraphicsHeight * options.scale);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 640 480\" role=\"img\" "
                    "shape-rendering=\"crispEdges\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill=\"none\">\n";
  svg += "<title>" + Escaped(model.title) + "</title>\n";
  SvgCanvas canvas(svg, options.paper ? kPaperPalette : kPalette);
  // The canvas writes straight into svg, so this call has to stand between the title and the
  // closing tag.
  PaintPlot(model, options.paper, canvas);
  svg += "</svg>\n";
  return svg;
}

bool WritePlotSvg(const std::string& path, const PlotModel& model, const PlotExportOptions& options,
                  std::string* error) {
  return WriteOutputFile(path, PlotSvg(model, options), error);
}

}  // namespace traccia
