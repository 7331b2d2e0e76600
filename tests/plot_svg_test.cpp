// SPDX-License-Identifier: GPL-2.0-or-later
// `traccia plot -o FILE.svg` run as the real program: a well-formed document (xmllint) that
// librsvg draws at 640 x 480 as the PNG of the same plot, within a pixel, and whose texts can
// be found as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/display.h"
#include "support/png_reading.h"
#include "support/rgb_png.h"
#include "support/shell_testing.h"

namespace traccia {
namespace {

using namespace shell;

// Whether a rendered colour is the palette colour, but for rounding.
bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int difference = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
    if (difference > 8 || difference < -8) return false;
  }
  return true;
}

struct Box {
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  bool Holds(int x, int y) const { return x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1; }
};

// The boxes of the texts' strokes, read from the paths' coordinates.
std::vector<Box> TextBoxes(const std::string& document) {
  std::vector<Box> boxes;
  for (std::size_t at = document.find("<path"); at != std::string::npos; at = document.find("<path", at + 1)) {
    const std::size_t d = document.find(" d=\"", at) + 4, end = document.find('"', d);
    Box& box = boxes.emplace_back();
    std::istringstream in(document.substr(d, end - d));
    for (char command = 0; in >> command;) {
      if (command != 'M' && command != 'L') continue;
      double x = 0, y = 0;
      char comma = 0;
      if (!(in >> x >> comma >> y)) break;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return boxes;
}

// Every pixel of one picture has a pixel of its colour in the other at most a pixel away; from
// the PNG, the pixels among a text's strokes aside, which a rasterizer's strokes a pixel wide
// may cover where the small font's letters leave a pixel between two.
int Unmatched(const IndexedImage& png, const support::RgbImage& drawn, bool fromPng, const std::vector<Box>& texts,
              std::string* first) {
  int unmatched = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (fromPng && std::any_of(texts.begin(), texts.end(), [&](const Box& box) { return box.Holds(x, y); })) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = std::clamp(x + dx, 0, 639), v = std::clamp(y + dy, 0, 479);
          const uint32_t pngColour = kPalette[png.pixels[std::size_t(fromPng ? y * 640 + x : v * 640 + u)]];
          const uint32_t drawnColour = fromPng ? drawn.At(u, v) : drawn.At(x, y);
          found = Near(drawnColour, pngColour);
        }
      if (!found && unmatched++ == 0) *first = std::to_string(x) + ", " + std::to_string(y);
    }
  return unmatched;
}

struct Case {
  const char* name;
  std::string plot;  // the arguments of traccia plot
  std::vector<std::string> labels;  // texts the document must hold as aria-label
  std::string title;
};

TEST(PlotSvg, IsWellFormedAndDrawsAsThePng) {
  const fs::path dir = TestFolder();
  const Case cases[] = {
      {"one curve", "'sin(w)*w' --from -10 --to 10",
       {"y = sin(w)*w", " 7.91E+00", "-5.44E+00", "w , (scala 1: 1.000E+00)", "y , (scala 1: 5.000E-01)", "ascissa =",
        "ordinata ="},
       "y = sin(w)*w"},
      {"two curves, crosshair moved", "'sin(w)' 'cos(w)' --from -3 --to 3 --cursor 30",
       {"sin(w)", ",", "cos(w)", "ordinata1 =", "ordinata2 =", "-2.10E+00"},
       "sin(w),cos(w)"},
      {"a domain right of 0", "'exp(w)' --from 2 --to 3 --cursor 200", {" 2.01E+01", "ascissa ="}, "y = exp(w)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path svg = dir / "plot.svg", png = dir / "plot.png", drawn = dir / "drawn.png";
    ASSERT_EQ(RunShell(dir, Traccia() + " plot " + c.plot + " -o " + ShellQuoted(svg.string())).status, 0);
    ASSERT_EQ(RunShell(dir, Traccia() + " plot " + c.plot + " -o " + ShellQuoted(png.string())).status, 0);
    const ShellRun lint = RunShell(dir, "xmllint --noout " + ShellQuoted(svg.string()));
    EXPECT_EQ(lint.status, 0) << lint.err;
    const ShellRun render = RunShell(dir, "rsvg-convert --width 640 --height 480 -o " + ShellQuoted(drawn.string()) + " " +
                                              ShellQuoted(svg.string()));
    ASSERT_EQ(render.status, 0) << render.err;

    const std::string document = ReadWholeFile(svg);
    EXPECT_NE(document.find("viewBox=\"0 0 640 480\""), std::string::npos);
    EXPECT_NE(document.find(std::string("<title>").append(c.title).append("</title>")), std::string::npos)
        << document.substr(0, 600);
    for (const std::string& label : c.labels)
      EXPECT_NE(document.find(std::string("aria-label=\"").append(label).append("\"")), std::string::npos) << label;

    const std::optional<IndexedImage> picture = ReadIndexedPng(png.string());
    support::RgbImage rendered;
    ASSERT_TRUE(picture.has_value());
    ASSERT_TRUE(support::ReadRgbPng(drawn.string(), &rendered));
    ASSERT_EQ(rendered.width, 640);
    ASSERT_EQ(rendered.height, 480);
    std::string first;
    const std::vector<Box> texts = TextBoxes(document);
    EXPECT_GE(texts.size(), c.labels.size());
    EXPECT_EQ(Unmatched(*picture, rendered, true, texts, &first), 0) << "a pixel of the PNG not drawn near (" << first << ")";
    EXPECT_EQ(Unmatched(*picture, rendered, false, texts, &first), 0) << "a pixel drawn that the PNG lacks near (" << first << ")";
  }
}

// The name's ending chooses: .svg in any case is the document, "-" stays the PNG; an SVG that
// cannot be written is named with its cause, as a PNG is.
TEST(PlotSvg, ChosenByTheNamesEndingAndWrittenAsAnyOutput) {
  const fs::path dir = TestFolder();
  const std::string plot = Traccia() + " plot 'w' --from -1 --to 1 -o ";
  ASSERT_EQ(RunShell(dir, plot + "UPPER.SVG").status, 0);
  EXPECT_EQ(ReadWholeFile(dir / "UPPER.SVG").rfind("<?xml", 0), 0u);
  const ShellRun out = RunShell(dir, plot + "-");
  EXPECT_EQ(out.status, 0);
  EXPECT_TRUE(DecodeIndexedPng(out.out).has_value());
  ASSERT_EQ(RunShell(dir, plot + "plot.svg.png").status, 0);
  EXPECT_TRUE(ReadIndexedPng((dir / "plot.svg.png").string()).has_value());
  const ShellRun missing = RunShell(dir, plot + "missing/plot.svg");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "traccia: cannot write 'missing/plot.svg': No such file or directory\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace traccia
