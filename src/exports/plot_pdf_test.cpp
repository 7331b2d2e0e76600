// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/plot_pdf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace traccia {
namespace {

PlotModel TextModel(const std::string& text) {
  PlotModel model;
  model.drawn = true;
  model.title = text;
  model.area = {150, 25, 629, 455, 3};
  model.texts.push_back({10, 13, TextDirection::Horizontal, TextAnchor::kStart, 15, 0, text});
  model.texts.push_back({140, 200, TextDirection::Vertical, TextAnchor::kMiddle, 15, 0, "y"});
  return model;
}

// The offsets a reader finds the objects by: every entry of the table at its object, the table
// where startxref says, the stream as long as its Length.
TEST(PlotPdf, TheCrossReferenceTableFindsEveryObject) {
  for (const int scale : {1, 4}) {
    const std::string pdf = PlotPdf(TextModel("y = w"), {scale, false});
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    const std::size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const std::size_t table = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(table, 7, "xref\n0 "), 0);
    const int count = std::stoi(pdf.substr(table + 7));
    EXPECT_EQ(count, 7);
    for (int object = 1; object < count; ++object) {
      const std::size_t offset = std::stoul(pdf.substr(table + 8 + std::to_string(count).size() + 20 * std::size_t(object), 10));
      EXPECT_EQ(pdf.substr(offset, std::to_string(object).size() + 6), std::to_string(object) + " 0 obj") << object;
    }
    const std::size_t length = pdf.find("/Length ");
    const std::size_t data = pdf.find("stream\n", length) + 7;
    EXPECT_EQ(pdf.compare(data + std::stoul(pdf.substr(length + 8)), 10, "\nendstream"), 0);
    EXPECT_NE(pdf.find("/MediaBox [0 0 " + std::to_string(640 * scale) + " " + std::to_string(480 * scale) + "]"),
              std::string::npos);
    EXPECT_NE(pdf.find(std::to_string(scale) + " 0 0 -" + std::to_string(scale) + " 0 " + std::to_string(480 * scale) +
                       " cm"),
              std::string::npos);
  }
}

// Each text is there as invisible text on its baseline, stretched to the strokes' length:
// upright, and turned a quarter to read upward; the string's delimiters escaped, a letter
// beyond ASCII in Latin-1, one Latin-1 lacks as '?'.
TEST(PlotPdf, TextsAreInvisibleTextOverTheirStrokes) {
  const std::string pdf = PlotPdf(TextModel("f(a) \\ \x82\xE3"));
  EXPECT_NE(pdf.find("/Title (f\\(a\\) \\\\ \xE9?)"), std::string::npos);
  EXPECT_NE(pdf.find("3 Tr"), std::string::npos);
  EXPECT_NE(pdf.find(" Tz 1 0 0 -1 10 20 Tm (f\\(a\\) \\\\ \xE9?) Tj ET"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find(" Tz 0 -1 -1 0 147 "), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Courier"), std::string::npos);
}

TEST(PlotPdf, PaperIsWhiteAndTheScreenBlack) {
  PlotModel model = TextModel("y");
  const std::string screen = PlotPdf(model);
  EXPECT_NE(screen.find("0 0 0 rg\n0 0 640 480 re f"), std::string::npos);
  EXPECT_NE(screen.find("0 0.667 0.667 rg\n150 25 480 431 re f"), std::string::npos);  // the cyan area
  const std::string paper = PlotPdf(model, {1, true});
  EXPECT_NE(paper.find("1 1 1 rg\n0 0 640 480 re f\n150 25 480 431 re f"), std::string::npos);
}

}  // namespace
}  // namespace traccia
