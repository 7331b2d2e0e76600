// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_pdf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "exports/paper.h"
#include "exports/plot_canvas.h"
#include "exports/text_marks.h"
#include "files/output_file.h"
#include "machine/display.h"
#include "machine/stroke_font.h"

namespace traccia {

namespace {

// Courier's characters are all 600 thousandths of its size wide.
constexpr double kCourierAdvance = 0.6;

void Number(std::string& out, double value) {
  char text[32];
  const auto [end, failed] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  std::string_view written(text, std::size_t(end - text));
  // 150.500 as 150.5, 25.000 as 25.
  while (written.back() == '0') written.remove_suffix(1);
  if (written.back() == '.') written.remove_suffix(1);
  out += written;
}

// The frame's coordinates are the content's: the page's matrix turns them upright and scales.
void Point(std::string& out, double x, double y, const char* op) {
  Number(out, x);
  out += ' ';
  Number(out, y);
  out += ' ';
  out += op;
  out += '\n';
}

// A PDF string of Latin-1 characters: the delimiters and the backslash escaped.
std::string PdfString(const std::string& latin1) {
  std::string out = "(";
  for (const char c : latin1) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

class PdfCanvas : public PlotCanvas {
 public:
  PdfCanvas(std::string& content, const std::array<uint32_t, 16>& palette) : out_(content), palette_(palette) {}

  void Box(const PlotBox& box) override {
    Fill(box.color);
    const int left = std::min(box.x1, box.x2), top = std::min(box.y1, box.y2);
    Number(out_, left);
    out_ += ' ';
    Number(out_, top);
    out_ += ' ';
    Point(out_, std::abs(box.x2 - box.x1) + 1, std::abs(box.y2 - box.y1) + 1, "re f");
  }

  // As the SVG draws it: a straight line along its pixels' centres from edge to edge, a
  // slanting one from centre to centre with square ends.
  void Line(const PlotLine& line) override {
    Stroke(line.color);
    Width(line.width);
    if (line.y1 == line.y2) {
      Cap(0);
      Point(out_, std::min(line.x1, line.x2), line.y1 + 0.5, "m");
      Point(out_, std::max(line.x1, line.x2) + 1, line.y1 + 0.5, "l S");
    } else if (line.x1 == line.x2) {
      Cap(0);
      Point(out_, line.x1 + 0.5, std::min(line.y1, line.y2), "m");
      Point(out_, line.x1 + 0.5, std::max(line.y1, line.y2) + 1, "l S");
    } else {
      Cap(2);
      Point(out_, line.x1 + 0.5, line.y1 + 0.5, "m");
      Point(out_, line.x2 + 0.5, line.y2 + 0.5, "l S");
    }
  }

  void Curve(const PlotCurve& curve) override {
    if (curve.points.empty()) return;
    Stroke(curve.color);
    Width(1);
    Cap(1);
    Polyline(curve.points);
    out_ += "S\n";
  }

  // The strokes, the bitmap glyphs' pixels, then the characters, invisible, over them: sized
  // to the font's height and stretched to the text's length.
  void Text(const PlotText& text) override {
    const TextMarks marks = MarksOf(text);
    if (!marks.strokes.empty()) {
      Stroke(text.color);
      Width(1);
      Cap(1);
      for (const std::vector<PlotPoint>& stroke : marks.strokes) Polyline(stroke);
      out_ += "S\n";
    }
    if (!marks.pixels.empty()) {
      Fill(text.color);
      for (const PlotPoint& pixel : marks.pixels) {
        Number(out_, pixel.x);
        out_ += ' ';
        Point(out_, pixel.y, 1, "1 re");
      }
      out_ += "f\n";
    }
    const std::string characters = Cp437ToLatin1(text.text);
    const TextBaseline baseline = BaselineOf(text);
    if (characters.empty() || baseline.length <= 0) return;
    out_ += "BT /F1 " + std::to_string(kSmallFontHeight) + " Tf 3 Tr ";
    Number(out_, 100.0 * baseline.length / (double(characters.size()) * kCourierAdvance * kSmallFontHeight));
    // Text space turned upright on the content's downward y, and for a vertical text a quarter
    // turn more, reading upward.
    out_ += baseline.upward ? " Tz 0 -1 -1 0 " : " Tz 1 0 0 -1 ";
    Number(out_, baseline.x);
    out_ += ' ';
    Number(out_, baseline.y);
    out_ += " Tm " + PdfString(characters) + " Tj ET\n";
  }

 private:
  // A run of one vertex is a dot: a line of no length, drawn by its round cap.
  void Polyline(const std::vector<PlotPoint>& points) {
    Point(out_, points[0].x + 0.5, points[0].y + 0.5, "m");
    if (points.size() == 1) Point(out_, points[0].x + 0.5, points[0].y + 0.5, "l");
    for (std::size_t k = 1; k < points.size(); ++k) Point(out_, points[k].x + 0.5, points[k].y + 0.5, "l");
  }

  void Colour(uint32_t rgb, const char* op) {
    for (const int shift : {16, 8, 0}) {
      Number(out_, double(rgb >> shift & 0xFF) / 255.0);
      out_ += ' ';
    }
    out_ += op;
    out_ += '\n';
  }
  void Fill(int color) {
    const uint32_t rgb = palette_[std::size_t(color & 0x0F)];
    if (rgb != fill_) Colour(rgb, "rg");
    fill_ = rgb;
  }
  void Stroke(int color) {
    const uint32_t rgb = palette_[std::size_t(color & 0x0F)];
    if (rgb != stroke_) Colour(rgb, "RG");
    stroke_ = rgb;
  }
  void Width(int width) {
    if (width != width_) out_ += std::to_string(width) + " w\n";
    width_ = width;
  }
  void Cap(int cap) {
    if (cap != cap_) out_ += std::to_string(cap) + " J\n";
    cap_ = cap;
  }

  std::string& out_;
  const std::array<uint32_t, 16>& palette_;
  // The graphics state's: none of the palette's colours at first, PDF's own line width and cap.
  uint32_t fill_ = ~0u, stroke_ = ~0u;
  int width_ = 1, cap_ = 0;
};

// The objects in order, each "N 0 obj ... endobj", and the cross-reference table of their
// offsets after them.
class PdfObjects {
 public:
  explicit PdfObjects(std::string& pdf) : pdf_(pdf) {}
  void Add(const std::string& body) {
    offsets_.push_back(pdf_.size());
    pdf_ += std::to_string(offsets_.size()) + " 0 obj\n" + body + "\nendobj\n";
  }
  void End(int root, int info) {
    const std::size_t table = pdf_.size();
    pdf_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets_) {
      char entry[24];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      pdf_ += entry;
    }
    pdf_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(root) +
            " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  }

 private:
  std::string& pdf_;
  std::vector<std::size_t> offsets_;
};

}  // namespace

std::string PlotPdf(const PlotModel& model, const PlotExportOptions& options) {
  const int scale = options.scale;
  std::string content = std::to_string(scale) + " 0 0 " + std::to_string(-scale) + " 0 " +
                        std::to_string(kGraphicsHeight * scale) + " cm 1 j\n";
  PdfCanvas canvas(content, options.paper ? kPaperPalette : kPalette);
  PaintPlot(model, options.paper, canvas);

  // The binary comment says the file is not text, for tools that would mend its line ends.
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  PdfObjects objects(pdf);
  objects.Add("<< /Type /Catalog /Pages 2 0 R >>");
  objects.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  objects.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(kGraphicsWidth * scale) + " " +
              std::to_string(kGraphicsHeight * scale) +
              "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
  objects.Add("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  objects.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  objects.Add("<< /Title " + PdfString(Cp437ToLatin1(model.title)) + " /Producer (traccia " TRACCIA_VERSION ") >>");
  objects.End(1, 6);
  return pdf;
}

bool WritePlotPdf(const std::string& path, const PlotModel& model, const PlotExportOptions& options,
                  std::string* error) {
  return WriteOutputFile(path, PlotPdf(model, options), error);
}

}  // namespace traccia
