// SPDX-License-Identifier: GPL-2.0-or-later
// `traccia plot -o FILE.pdf` run as the real program: a document qpdf finds sound, of one
// page of the picture's size, whose texts poppler reads as text and whose curves poppler draws
// where the PNG of the same plot has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "machine/display.h"
#include "support/picture_matching.h"
#include "support/png_reading.h"
#include "support/rgb_png.h"
#include "support/shell_testing.h"

namespace traccia {
namespace {

using namespace shell;

// A field of pdfinfo's report, its padding taken off.
std::string InfoField(const std::string& report, const std::string& name) {
  const std::size_t at = report.find("\n" + name + ":");
  if (at == std::string::npos && report.rfind(name + ":", 0) != 0) return "(none)";
  const std::size_t start = report.find_first_not_of(' ', report.find(':', at == std::string::npos ? 0 : at) + 1);
  return report.substr(start, report.find('\n', start) - start);
}

struct Case {
  const char* name;
  std::string plot;                 // the arguments of traccia plot
  std::vector<std::string> texts;   // what pdftotext must find
  std::string title;
};

const Case kCases[] = {
    {"one curve", "'sin(w)*w' --from -10 --to 10",
     {"y = sin(w)*w", "7.91E+00", "-5.44E+00", "w , (scala 1: 1.000E+00)", "y , (scala 1: 5.000E-01)", "ascissa =",
      "ordinata =", "-1.00E+01"},
     "y = sin(w)*w"},
    {"two curves on paper, the crosshair moved", "'sin(w)' 'cos(w)' --from -3 --to 3 --cursor 30 --paper",
     {"sin(w)", "cos(w)", "ordinata1 =", "ordinata2 =", "-2.10E+00"},
     "sin(w),cos(w)"},
    {"without the cursor", "'exp(w)' --from 2 --to 3 --no-cursor", {"y = exp(w)", "2.01E+01"}, "y = exp(w)"},
};

TEST(PlotPdf, IsSoundAndItsTextsAreText) {
  const fs::path dir = TestFolder();
  for (const Case& c : kCases) {
    for (const int scale : {1, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", scale " + std::to_string(scale));
      ASSERT_EQ(RunShell(dir, Traccia() + " plot " + c.plot + " --scale " + std::to_string(scale) + " -o plot.pdf").status,
                0);
      const ShellRun check = RunShell(dir, "qpdf --check plot.pdf");
      EXPECT_EQ(check.status, 0) << check.out << check.err;
      const ShellRun info = RunShell(dir, "pdfinfo plot.pdf");
      ASSERT_EQ(info.status, 0) << info.err;
      EXPECT_EQ(InfoField(info.out, "Pages"), "1");
      EXPECT_EQ(InfoField(info.out, "Page size"), std::to_string(640 * scale) + " x " + std::to_string(480 * scale) + " pts");
      EXPECT_EQ(InfoField(info.out, "Title"), c.title);
      EXPECT_EQ(InfoField(info.out, "Producer"), "traccia " TRACCIA_VERSION);
      const ShellRun text = RunShell(dir, "pdftotext plot.pdf -");
      ASSERT_EQ(text.status, 0) << text.err;
      for (const std::string& expected : c.texts) EXPECT_NE(text.out.find(expected), std::string::npos) << expected;
    }
    if (c.plot.find("--no-cursor") != std::string::npos) {
      EXPECT_EQ(RunShell(dir, "pdftotext plot.pdf -").out.find("ascissa"), std::string::npos);
    }
  }
  fs::remove_all(dir);
}

// The words poppler finds lie over the strokes of their texts: each word's centre is inside
// the box of a text's strokes, taken from the SVG of the same plot, at any scale.
TEST(PlotPdf, TheTextsLieOverTheirStrokes) {
  const fs::path dir = TestFolder();
  for (const Case& c : kCases) {
    for (const int scale : {1, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", scale " + std::to_string(scale));
      const std::string plot = Traccia() + " plot " + c.plot;
      ASSERT_EQ(RunShell(dir, plot + " -o plot.svg && " + plot + " --scale " + std::to_string(scale) + " -o plot.pdf").status,
                0);
      const std::vector<support::PixelBox> texts = support::SvgTextBoxes(ReadWholeFile(dir / "plot.svg"));
      const ShellRun words = RunShell(dir, "pdftotext -bbox plot.pdf -");
      ASSERT_EQ(words.status, 0) << words.err;
      int count = 0;
      for (std::size_t at = words.out.find("<word "); at != std::string::npos; at = words.out.find("<word ", at + 1)) {
        const auto field = [&](const char* name) {
          const std::size_t start = words.out.find(std::string(name) + "=\"", at) + std::strlen(name) + 2;
          return std::strtod(words.out.c_str() + start, nullptr) / scale;
        };
        const double x = (field("xMin") + field("xMax")) / 2, y = (field("yMin") + field("yMax")) / 2;
        const std::string word = words.out.substr(words.out.find('>', at) + 1, 12);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const support::PixelBox& box) {
          return x >= box.left - 1 && x <= box.right + 1 && y >= box.top - 1 && y <= box.bottom + 1;
        })) << word << " at " << x << ", " << y;
        ++count;
      }
      EXPECT_GE(count, int(c.texts.size()));
    }
  }
  fs::remove_all(dir);
}

// poppler draws strokes a pixel wide without smoothing a little wider than the frame's lines:
// each curve's pixels are compared with the curve's within a pixel, both ways; what is drawn
// over the curves (the crosshair, white, and the origin's 0, magenta) may hide them.
int CurveUnmatched(const PngRead& png, const support::RgbImage& drawn, uint32_t curve, bool fromPng, std::string* first) {
  int unmatched = 0;
  const auto frameHas = [&](int x, int y) {
    const uint32_t colour = png.Colour(x, y);
    return colour == curve || (!fromPng && (colour == png.palette.at(15) || colour == png.palette.at(5)));
  };
  const auto drawnHas = [&](int x, int y) { return drawn.At(x, y) == curve; };
  for (int y = 26; y <= 454; ++y)
    for (int x = 151; x <= 628; ++x) {
      if (!(fromPng ? frameHas(x, y) : drawnHas(x, y))) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = fromPng ? drawnHas(x + dx, y + dy) : frameHas(x + dx, y + dy);
      if (!found && unmatched++ == 0) *first = std::to_string(x) + ", " + std::to_string(y);
    }
  return unmatched;
}

TEST(PlotPdf, PopplerDrawsTheCurvesWhereThePngHasThem) {
  const fs::path dir = TestFolder();
  for (const Case& c : kCases) {
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + ", scale " + std::to_string(scale));
      const std::string plot = Traccia() + " plot " + c.plot;
      ASSERT_EQ(RunShell(dir, plot + " -o plot.png && " + plot + " --scale " + std::to_string(scale) + " -o plot.pdf").status,
                0);
      // At 72 / scale dots an inch the page is 640 x 480 pixels again.
      const ShellRun render = RunShell(dir, "pdftoppm -r " + std::to_string(72 / scale) +
                                                " -aa no -aaVector no -png -singlefile plot.pdf drawn");
      ASSERT_EQ(render.status, 0) << render.err;
      const std::optional<PngRead> png = DecodeAnyIndexedPng(ReadWholeFile(dir / "plot.png"));
      ASSERT_TRUE(png.has_value());
      support::RgbImage drawn;
      ASSERT_TRUE(support::ReadRgbPng((dir / "drawn.png").string(), &drawn));
      ASSERT_EQ(drawn.width, kGraphicsWidth);
      ASSERT_EQ(drawn.height, kGraphicsHeight);
      const bool two = c.plot.find("cos") != std::string::npos;
      const bool paper = c.plot.find("--paper") != std::string::npos;
      // Curve 1 and 2 in their colours: yellow and light blue, or their inks on paper.
      const std::vector<int> curves = two ? std::vector<int>{14, 9} : std::vector<int>{14};
      for (const int curve : curves) {
        const uint32_t colour = png->palette.at(std::size_t(curve));
        EXPECT_EQ(colour, paper ? (curve == 14 ? 0x000080u : 0xD05000u) : kPalette[std::size_t(curve)]);
        std::string first;
        int lit = 0;
        for (int y = 0; y < kGraphicsHeight; ++y)
          for (int x = 0; x < kGraphicsWidth; ++x) lit += drawn.At(x, y) == colour;
        EXPECT_GT(lit, 200) << curve;
        EXPECT_EQ(CurveUnmatched(*png, drawn, colour, true, &first), 0) << "curve " << curve << " not drawn near " << first;
        EXPECT_EQ(CurveUnmatched(*png, drawn, colour, false, &first), 0) << "curve " << curve << " drawn off it near " << first;
      }
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace traccia
