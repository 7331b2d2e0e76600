// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace traccia {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Expressions may hold any character: the markup's own are escaped, code page 437 becomes
// UTF-8, and a letter the stroked face lacks is drawn as its bitmap's pixels.
TEST(PlotSvg, TextsAreEscapedAndLettersBeyondAsciiArePixels) {
  PlotModel model;
  model.drawn = true;
  model.title = "y = a<b & \"c\" \x9F";
  model.texts.push_back({10, 13, TextDirection::Horizontal, TextAnchor::kStart, 15, 0, model.title});
  const std::string svg = PlotSvg(model);
  EXPECT_NE(svg.find("<title>y = a&lt;b &amp; &quot;c&quot; \u0192</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("aria-label=\"y = a&lt;b &amp; &quot;c&quot; \u0192\""), std::string::npos) << svg;
  EXPECT_GT(Count(svg, "width=\"1\" height=\"1\""), 5u);  // the pixels of the ƒ
  EXPECT_EQ(Count(svg, "<g "), Count(svg, "</g>"));
}

// Lines at their widths: a straight line covers just its pixels, a 3-pixel one the row above
// and below too.
TEST(PlotSvg, StraightLinesRunAlongTheirPixelsCentres) {
  PlotModel model;
  model.drawn = true;
  model.frame.push_back({150, 25, 629, 25, 12, 3});
  model.grid.push_back({300, 455, 300, 25, 12, 1});
  const std::string svg = PlotSvg(model);
  EXPECT_NE(svg.find("<line x1=\"150\" y1=\"25.5\" x2=\"630\" y2=\"25.5\" stroke=\"#FF5555\" stroke-width=\"3\"/>"),
            std::string::npos) << svg;
  EXPECT_NE(svg.find("<line x1=\"300.5\" y1=\"25\" x2=\"300.5\" y2=\"456\" stroke=\"#FF5555\" stroke-width=\"1\"/>"),
            std::string::npos) << svg;
}

TEST(PlotSvg, NoPlotIsTheBlackScreen) {
  const std::string svg = PlotSvg(PlotModel{});
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"#000000\"/>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<rect"), 1u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace traccia
