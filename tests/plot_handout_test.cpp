// SPDX-License-Identifier: GPL-2.0-or-later
// `traccia plot` for a handout, run as the real program: --scale enlarges the frame pixel for
// pixel, --paper puts each part of the plot in its ink on white (PNG, SVG and PDF alike),
// --no-cursor leaves out the crosshair and the readout and nothing else, and the PNG names its
// title, its maker and its density.
#include <gtest/gtest.h>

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

const std::string kOneCurve = " 'sin(w)*w' --from -10 --to 10";
const std::string kTwoCurves = " 'sin(w)' 'cos(w)' --from -3 --to 3 --cursor 130";

class PlotHandout : public ::testing::Test {
 protected:
  void SetUp() override { dir = TestFolder(); }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  // The PNG of traccia plot with these arguments, read back by libpng.
  PngRead Png(const std::string& arguments) {
    const fs::path path = dir / "plot.png";
    const ShellRun run = RunShell(dir, Traccia() + " plot" + arguments + " -o " + ShellQuoted(path.string()));
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
    const std::optional<PngRead> read = DecodeAnyIndexedPng(ReadWholeFile(path));
    EXPECT_TRUE(read.has_value()) << arguments;
    return read.value_or(PngRead{});
  }
  fs::path dir;
};

TEST_F(PlotHandout, ScaleMakesEachPixelOfTheFrameABlock) {
  for (const std::string& plot : {kOneCurve, kTwoCurves + " --paper", kOneCurve + " --no-cursor"}) {
    const PngRead frame = Png(plot);
    ASSERT_EQ(frame.image.width, kGraphicsWidth);
    for (const int scale : {3, 8}) {
      SCOPED_TRACE(plot + " --scale " + std::to_string(scale));
      const PngRead large = Png(plot + " --scale " + std::to_string(scale));
      ASSERT_EQ(large.image.width, kGraphicsWidth * scale);
      ASSERT_EQ(large.image.height, kGraphicsHeight * scale);
      EXPECT_EQ(large.palette, frame.palette);
      int differing = 0;
      for (int y = 0; y < large.image.height; ++y)
        for (int x = 0; x < large.image.width; ++x)
          differing += large.image.pixels[std::size_t(y * large.image.width + x)] !=
                       frame.image.pixels[std::size_t(y / scale * kGraphicsWidth + x / scale)];
      EXPECT_EQ(differing, 0);
    }
  }
  for (const char* scale : {"0", "9", "x"}) {
    const ShellRun run = RunShell(dir, Traccia() + " plot" + kOneCurve + " --scale " + scale + " -o plot.png");
    EXPECT_EQ(run.status, 2) << scale;
    EXPECT_EQ(run.err, "traccia: --scale must be a whole number from 1 to 8\n") << scale;
  }
}

// The PNG at 72 dpi times the scale, so that any scale prints at the size of the first; its
// title is the plot's.
TEST_F(PlotHandout, ThePngNamesItsTitleSoftwareAndDensity) {
  const struct {
    std::string plot, title;
    uint32_t pixelsPerMetre;
  } cases[] = {{kOneCurve, "y = sin(w)*w", 2835}, {kTwoCurves + " --scale 2 --paper", "sin(w),cos(w)", 5669}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plot);
    const PngRead png = Png(c.plot);
    EXPECT_EQ(png.texts, (std::vector<std::pair<std::string, std::string>>{{"Title", c.title},
                                                                            {"Software", "traccia " TRACCIA_VERSION}}));
    EXPECT_TRUE(png.hasPhys);
    EXPECT_EQ(png.unit, PNG_RESOLUTION_METER);
    EXPECT_EQ(png.pixelsPerUnitX, c.pixelsPerMetre);
    EXPECT_EQ(png.pixelsPerUnitY, c.pixelsPerMetre);
  }
}

// The frame is at 150-629 x 25-455, its lines 3 pixels wide over the area's edges; the readout
// panel of two curves at 0-110 x 190-290.
bool InArea(int x, int y) { return x >= 150 && x <= 629 && y >= 25 && y <= 455; }
bool InsideFrame(int x, int y) { return x >= 152 && x <= 627 && y >= 27 && y <= 453; }
bool InPanel(int x, int y) { return x >= 0 && x <= 110 && y >= 190 && y <= 290; }
bool OnPanelEdge(int x, int y) { return InPanel(x, y) && (x == 0 || x == 110 || y == 190 || y == 290); }

// Each part of the plot, found by its colour and place on the screen, in its ink on paper.
// A grid line's pixel where it crosses an axis on the screen: the axis's magenta on both sides
// of it, along the axis.
bool CrossesAnAxis(const PngRead& screen, int x, int y) {
  constexpr uint32_t kAxis = 0xAA00AA;
  if (x < 1 || y < 1 || x + 1 >= kGraphicsWidth || y + 1 >= kGraphicsHeight) return false;
  return (screen.Colour(x, y - 1) == kAxis && screen.Colour(x, y + 1) == kAxis) ||
         (screen.Colour(x - 1, y) == kAxis && screen.Colour(x + 1, y) == kAxis);
}

TEST_F(PlotHandout, PaperPutsEachPartInItsInk) {
  const PngRead screen = Png(kTwoCurves), paper = Png(kTwoCurves + " --paper");
  ASSERT_EQ(paper.image.pixels.size(), screen.image.pixels.size());
  const struct Part {
    const char* name;
    uint32_t screen;
    bool (*where)(int x, int y);
    uint32_t paper;
  } parts[] = {
      {"page", 0x000000, [](int x, int y) { return !InPanel(x, y); }, 0xFFFFFF},
      {"plot area", 0x00AAAA, [](int, int) { return true; }, 0xFFFFFF},
      {"frame", 0xFF5555, [](int x, int y) { return InArea(x, y) && !InsideFrame(x, y); }, 0x404040},
      {"grid", 0xFF5555, InsideFrame, 0xC0C0C0},
      {"range ends", 0xFF5555, [](int x, int y) { return !InArea(x, y); }, 0x404040},
      {"axes and 0", 0xAA00AA, [](int, int) { return true; }, 0x000000},
      {"curve 1, its title and readout", 0xFFFF55, [](int, int) { return true; }, 0x000080},
      {"curve 2, its title and readout", 0x5555FF, [](int, int) { return true; }, 0xD05000},
      {"titles, labels, crosshair", 0xFFFFFF, [](int, int) { return true; }, 0x000000},
      {"readout panel", 0xAA0000, [](int x, int y) { return !OnPanelEdge(x, y); }, 0xFFFFFF},
      {"readout panel's box", 0xAA0000, OnPanelEdge, 0x000000},
      {"readout's black texts", 0x000000, InPanel, 0x000000},
  };
  for (const Part& part : parts) {
    int found = 0, wrong = 0;
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x) {
        if (screen.Colour(x, y) != part.screen || !part.where(x, y)) continue;
        if (part.screen == 0xFF5555 && InsideFrame(x, y) && CrossesAnAxis(screen, x, y)) continue;  // below
        ++found;
        wrong += paper.Colour(x, y) != part.paper;
      }
    EXPECT_GT(found, 0) << part.name;
    EXPECT_EQ(wrong, 0) << part.name << ": " << wrong << " of " << found << " pixels";
  }
  // On paper the axes lie over the grid, which would otherwise cut them into dashes.
  int crossings = 0, wrong = 0;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (screen.Colour(x, y) != 0xFF5555 || !InsideFrame(x, y) || !CrossesAnAxis(screen, x, y)) continue;
      ++crossings;
      wrong += paper.Colour(x, y) != 0x000000;
    }
  EXPECT_GT(crossings, 0);
  EXPECT_EQ(wrong, 0) << wrong << " of " << crossings << " crossings";
}

// Drawn by librsvg, the paper's SVG is the paper's PNG.
TEST_F(PlotHandout, PaperSvgIsThePapersPng) {
  for (const std::string& plot : {kTwoCurves, kOneCurve + " --no-cursor"}) {
    SCOPED_TRACE(plot);
    const PngRead png = Png(plot + " --paper");
    ASSERT_EQ(RunShell(dir, Traccia() + " plot" + plot + " --paper -o plot.svg && rsvg-convert -o drawn.png plot.svg")
                  .status,
              0);
    const std::vector<support::PixelBox> texts = support::SvgTextBoxes(ReadWholeFile(dir / "plot.svg"));
    support::RgbImage rendered;
    ASSERT_TRUE(support::ReadRgbPng((dir / "drawn.png").string(), &rendered));
    ASSERT_EQ(rendered.width, kGraphicsWidth);
    ASSERT_EQ(rendered.height, kGraphicsHeight);
    std::string first;
    EXPECT_EQ(support::Unmatched(png.image, png.palette, rendered, true, texts, &first), 0)
        << "a pixel of the PNG not drawn near (" << first << ")";
    EXPECT_EQ(support::Unmatched(png.image, png.palette, rendered, false, texts, &first), 0)
        << "a pixel drawn that the PNG lacks near (" << first << ")";
  }
}

// Only the crosshair's arms and the readout's panel differ from the plot with them: where they
// were the plot shows what lies under them, and the panel's place is the page.
TEST_F(PlotHandout, NoCursorLeavesOutTheCrossAndThePanelAlone) {
  const struct {
    std::string plot;
    int panelTop, panelBottom;
  } cases[] = {{kOneCurve, 200, 280}, {kTwoCurves, 190, 290}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plot);
    // The crosshair is the white in the plot area of the screen's picture.
    const PngRead screen = Png(c.plot);
    int crossX = 0, crossY = 0, white = 0;
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x)
        if (InArea(x, y) && screen.Colour(x, y) == 0xFFFFFF) {
          crossX += x;
          crossY += y;
          ++white;
        }
    ASSERT_GT(white, 0);
    crossX /= white;
    crossY /= white;
    const auto onCross = [&](int x, int y) {
      return (x == crossX || y == crossY) && std::abs(x - crossX) <= 9 && std::abs(y - crossY) <= 9;
    };
    for (const char* paper : {"", " --paper"}) {
      SCOPED_TRACE(paper);
      const PngRead with = Png(c.plot + paper), without = Png(c.plot + paper + " --no-cursor");
      ASSERT_EQ(with.palette, without.palette);
      int outside = 0, panel = 0, cross = 0, panelNotPage = 0;
      for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x) {
          const bool differs = with.Colour(x, y) != without.Colour(x, y);
          if (x <= 110 && y >= c.panelTop && y <= c.panelBottom) {
            panel += differs;
            panelNotPage += without.Colour(x, y) != without.Colour(0, 0);
          } else if (onCross(x, y)) {
            cross += differs;
          } else {
            outside += differs;
          }
        }
      EXPECT_EQ(outside, 0);
      EXPECT_EQ(panelNotPage, 0);
      // On paper the panel is as white as the page but for its box and texts, and the cross as
      // black as the axes it may lie on.
      EXPECT_GT(panel, *paper ? 300 : 1000);
      EXPECT_GT(cross, *paper ? 0 : 10);
    }
  }
}

}  // namespace
}  // namespace traccia
