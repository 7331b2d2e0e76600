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
#include "support/picture_matching.h"
#include "support/rgb_png.h"
#include "support/shell_testing.h"

namespace traccia {
namespace {

using namespace shell;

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
    // Each text labels its strokes, and is there again as text a browser's find reaches.
    for (const std::string& label : c.labels) {
      EXPECT_NE(document.find(std::string("aria-label=\"").append(label).append("\"")), std::string::npos) << label;
      EXPECT_NE(document.find(std::string("fill-opacity=\"0\">").append(label).append("</text>")), std::string::npos)
          << label;
    }

    const std::optional<IndexedImage> picture = ReadIndexedPng(png.string());
    support::RgbImage rendered;
    ASSERT_TRUE(picture.has_value());
    ASSERT_TRUE(support::ReadRgbPng(drawn.string(), &rendered));
    ASSERT_EQ(rendered.width, 640);
    ASSERT_EQ(rendered.height, 480);
    std::string first;
    const std::vector<support::PixelBox> texts = support::SvgTextBoxes(document);
    EXPECT_GE(texts.size(), c.labels.size());
    const std::vector<uint32_t> palette(kPalette.begin(), kPalette.end());
    EXPECT_EQ(support::Unmatched(*picture, palette, rendered, true, texts, &first), 0)
        << "a pixel of the PNG not drawn near (" << first << ")";
    EXPECT_EQ(support::Unmatched(*picture, palette, rendered, false, texts, &first), 0)
        << "a pixel drawn that the PNG lacks near (" << first << ")";
  }
}

// --scale makes the page larger and the drawing the same: its view box is the frame's.
TEST(PlotSvg, ScaleMakesThePageLarger) {
  const fs::path dir = TestFolder();
  const std::string plot = Traccia() + " plot 'w' --from -1 --to 1 -o ";
  ASSERT_EQ(RunShell(dir, plot + "one.svg && " + plot + "four.svg --scale 4").status, 0);
  const std::string one = ReadWholeFile(dir / "one.svg"), four = ReadWholeFile(dir / "four.svg");
  EXPECT_NE(one.find("width=\"640\" height=\"480\" viewBox=\"0 0 640 480\""), std::string::npos);
  EXPECT_NE(four.find("width=\"2560\" height=\"1920\" viewBox=\"0 0 640 480\""), std::string::npos);
  EXPECT_EQ(four.substr(four.find("<title>")), one.substr(one.find("<title>")));
  const ShellRun render = RunShell(dir, "rsvg-convert -o four.png four.svg");
  ASSERT_EQ(render.status, 0) << render.err;
  support::RgbImage drawn;
  ASSERT_TRUE(support::ReadRgbPng((dir / "four.png").string(), &drawn));
  EXPECT_EQ(drawn.width, 2560);
  EXPECT_EQ(drawn.height, 1920);
  fs::remove_all(dir);
}

// The name's ending chooses: .svg and .pdf in any case are the documents, "-" stays the PNG;
// a document that cannot be written is named with its cause, as a PNG is.
TEST(PlotSvg, ChosenByTheNamesEndingAndWrittenAsAnyOutput) {
  const fs::path dir = TestFolder();
  const std::string plot = Traccia() + " plot 'w' --from -1 --to 1 -o ";
  for (const auto& [name, start] : {std::pair{"UPPER.SVG", "<?xml"}, {"UPPER.PDF", "%PDF-1.4\n"}}) {
    ASSERT_EQ(RunShell(dir, plot + name).status, 0);
    EXPECT_EQ(ReadWholeFile(dir / name).rfind(start, 0), 0u) << name;
  }
  const ShellRun out = RunShell(dir, plot + "-");
  EXPECT_EQ(out.status, 0);
  EXPECT_TRUE(DecodeIndexedPng(out.out).has_value());
  ASSERT_EQ(RunShell(dir, plot + "plot.svg.png").status, 0);
  EXPECT_TRUE(ReadIndexedPng((dir / "plot.svg.png").string()).has_value());
  for (const char* missing : {"missing/plot.svg", "missing/plot.pdf"}) {
    const ShellRun run = RunShell(dir, plot + missing);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("traccia: cannot write '") + missing + "': No such file or directory\n");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace traccia
