// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/devices.h"
#include "plotter/plot.h"
#include "support/headless_in_memory.h"
#include "support/plot_testing.h"

namespace traccia {
namespace {

using support::HeadlessInMemory;

struct DrawnPlot {
  explicit DrawnPlot(const PlotCurves& curves) : devices(presenter) { DrawPlotOnSample(devices.graphics, curves, 20); }
  HeadlessInMemory presenter;
  Devices devices;
};

std::vector<std::string> Texts(const std::vector<PictureCaption>& captions) {
  std::vector<std::string> texts;
  for (const PictureCaption& caption : captions) texts.push_back(caption.text);
  return texts;
}

// A picture shrunk in a window that leaves room on its right: the readout under it, and the
// picture's texts from its top down beside it.
TEST(PictureCaptions, ThePicturesTextsBesideItAndTheReadoutUnder) {
  const DrawnPlot plot(support::TwoCurves("-3", "3", [](Real w) { return Sin(w); }, [](Real w) { return Cos(w); }));
  const PictureArea area{60, 20, 480, 360};
  const std::vector<PictureCaption> captions = PictureCaptions(plot.devices.display.plot, area, 110, 22);
  ASSERT_GE(captions.size(), 6u);
  EXPECT_EQ(captions[0].row, 20);
  EXPECT_EQ(captions[0].column, 0);
  EXPECT_TRUE(captions[0].readout);
  EXPECT_EQ(captions[0].text, ReadoutValues(plot.devices.display.plot));
  EXPECT_EQ(captions[0].text.rfind("ascissa = ", 0), 0u);
  const std::vector<std::string> texts = Texts(captions);
  EXPECT_EQ(texts[1], "w, w/2");
  EXPECT_EQ(texts.back(), "-3.000E+00  w , (scala 1: 1.000E-01)  3.000E+00");
  for (std::size_t i = 1; i < captions.size(); ++i) {
    EXPECT_EQ(captions[i].row, int(i) - 1);
    EXPECT_EQ(captions[i].column, 61);
    EXPECT_LE(captions[i].text.size(), 49u);
    EXPECT_FALSE(captions[i].readout);
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "y , (scala 1: 1.000E-01)"), texts.end())
      << ::testing::PrintToString(texts);
}

// With no room beside it, the texts go under the readout, as many rows as there are, cut to
// the width.
TEST(PictureCaptions, UnderThePictureWithoutRoomBeside) {
  const DrawnPlot plot(support::OneCurve("-3", "3", [](Real w) { return Sin(w); }));
  const PictureArea area{40, 15, 320, 240};
  const std::vector<PictureCaption> captions = PictureCaptions(plot.devices.display.plot, area, 45, 19);
  ASSERT_EQ(captions.size(), 4u);  // the readout and three rows under it
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(captions[i].row, 15 + int(i));
    EXPECT_EQ(captions[i].column, 0);
    EXPECT_LE(captions[i].text.size(), 45u);
  }
  EXPECT_EQ(captions[1].text, "y = w");
  EXPECT_TRUE(PictureCaptions(PlotModel{}, area, 45, 19).empty());
}

}  // namespace
}  // namespace traccia
