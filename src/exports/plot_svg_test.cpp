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

// Beside each stroked text its characters as text, invisible, on the strokes' baseline and
// stretched to their length: a vertical text turned to read upward.
TEST(PlotSvg, EveryTextIsAlsoTransparentText) {
  PlotModel model;
  model.drawn = true;
  model.texts.push_back({10, 13, TextDirection::Horizontal, TextAnchor::kStart, 15, 0, " 1.00E+00 <"});
  model.texts.push_back({140, 200, TextDirection::Vertical, TextAnchor::kMiddle, 15, 0, "y"});
  const std::string svg = PlotSvg(model);
  const std::size_t first = svg.find("<text x=\"10\" y=\"20\" font-family");
  ASSERT_NE(first, std::string::npos) << svg;
  const std::string element = svg.substr(first, svg.find("</text>", first) + 7 - first);
  EXPECT_NE(element.find("xml:space=\"preserve\""), std::string::npos);
  EXPECT_NE(element.find("fill-opacity=\"0\""), std::string::npos);
  EXPECT_NE(element.find("lengthAdjust=\"spacingAndGlyphs\""), std::string::npos);
  EXPECT_NE(element.find("> 1.00E+00 &lt;</text>"), std::string::npos) << element;
  EXPECT_NE(svg.find("transform=\"rotate(-90 147 "), std::string::npos) << svg;
  EXPECT_EQ(Count(svg, "<text "), 2u);
}

// The page N times larger, the drawing the same; on paper, white where the screen is black.
TEST(PlotSvg, ScaleAndPaper) {
  PlotModel model;
  model.drawn = true;
  model.area = {150, 25, 629, 455, 3};
  const std::string large = PlotSvg(model, {3, false});
  EXPECT_NE(large.find("width=\"1920\" height=\"1440\" viewBox=\"0 0 640 480\""), std::string::npos);
  EXPECT_NE(large.find("fill=\"#00AAAA\""), std::string::npos);
  const std::string paper = PlotSvg(model, {1, true});
  EXPECT_NE(paper.find("<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"#FFFFFF\"/>"), std::string::npos);
  EXPECT_EQ(paper.find("#00AAAA"), std::string::npos);
}

TEST(PlotSvg, NoPlotIsTheBlackScreen) {
  const std::string svg = PlotSvg(PlotModel{});
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"#000000\"/>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<rect"), 1u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace traccia
