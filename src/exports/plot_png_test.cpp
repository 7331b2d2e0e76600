// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_png.h"

#include <gtest/gtest.h>

#include "exports/paper.h"

namespace traccia {
namespace {

TEST(PlotPng, EnlargedMakesEachPixelABlock) {
  const IndexedImage image{3, 2, {1, 2, 3, 4, 5, 6}};
  for (const int scale : {1, 2, 3, 8}) {
    SCOPED_TRACE(scale);
    const IndexedImage large = Enlarged(image, scale);
    ASSERT_EQ(large.width, 3 * scale);
    ASSERT_EQ(large.height, 2 * scale);
    ASSERT_EQ(large.pixels.size(), std::size_t(6 * scale * scale));
    for (int y = 0; y < large.height; ++y)
      for (int x = 0; x < large.width; ++x)
        ASSERT_EQ(large.pixels[std::size_t(y * large.width + x)], image.pixels[std::size_t(y / scale * 3 + x / scale)])
            << x << ", " << y;
  }
}

// 72 dots an inch, whatever the scale, is 2835 pixels a metre at scale 1: a larger PNG prints
// at the same size, finer.
TEST(PlotPng, FactsNameTheTitleTheSoftwareAndTheDensity) {
  PlotModel model;
  model.title = "y = \x82(w)";  // é in code page 437
  const struct {
    PlotExportOptions options;
    uint32_t pixelsPerMetre;
    uint32_t page;  // the colour of index 0
  } cases[] = {{{1, false}, 2835, 0x000000}, {{3, false}, 8504, 0x000000}, {{8, true}, 22677, 0xFFFFFF}};
  for (const auto& c : cases) {
    const PngFacts facts = PlotPngFacts(model, c.options);
    EXPECT_EQ(facts.pixelsPerMetre, c.pixelsPerMetre);
    EXPECT_EQ(facts.palette[0], c.page);
    EXPECT_EQ(facts.palette, c.options.paper ? kPaperPalette : kPalette);
    ASSERT_EQ(facts.texts.size(), 2u);
    EXPECT_EQ(facts.texts[0].first, "Title");
    EXPECT_EQ(facts.texts[0].second, "y = \xE9(w)");  // Latin-1
    EXPECT_EQ(facts.texts[1].first, "Software");
    EXPECT_EQ(facts.texts[1].second, "traccia " TRACCIA_VERSION);
  }
}

}  // namespace
}  // namespace traccia
