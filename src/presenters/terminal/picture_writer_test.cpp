// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace traccia {
namespace {

std::vector<std::string> Names(const ProtocolPlan& plan) {
  std::vector<std::string> names;
  for (const auto& writer : PictureWritersFor(plan)) names.push_back(writer->Name());
  return names;
}

// Best first; the symbols below them all are the cells', no writer's.
TEST(PictureWriter, TheChainEachPlanAllows) {
  const struct {
    ProtocolPlan plan;
    std::vector<std::string> names;
  } cases[] = {
      {{PictureProtocol::kKitty, false}, {"kitty a pezzi", "kitty"}},
      {{PictureProtocol::kKitty, true}, {"kitty"}},
      {{PictureProtocol::kSixel, false}, {"sixel a pezzi", "sixel"}},
      {{PictureProtocol::kSixel, true}, {"sixel"}},
      {{PictureProtocol::kIterm2, false}, {"iterm2"}},
      {{PictureProtocol::kIterm2, true}, {"iterm2"}},
      {{PictureProtocol::kSymbols, false}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(c.plan), c.names) << ProtocolName(c.plan.protocol) << c.plan.throughTmux;
}

// Patches take the frame at one pixel a pixel over whole cells, no larger than the frame, and
// for sixel in whole bands of six pixel rows; whole pictures take any area.
TEST(PictureWriter, WhereEachFits) {
  const struct {
    PictureArea area;
    int cellWidth, cellHeight;
    bool kitty, sixel;
  } cases[] = {
      {{80, 30, 640, 480}, 8, 16, true, true},
      {{40, 15, 320, 240}, 8, 16, true, true},   // shrunk, still whole cells
      {{80, 30, 640, 480}, 0, 0, false, false},  // cells of unknown size
      {{80, 30, 720, 540}, 9, 18, false, false}, // larger than the frame
      {{80, 28, 640, 476}, 8, 17, true, false},  // 28 rows of 17: no whole bands of 102
      {{80, 30, 636, 480}, 8, 16, false, false}, // not whole cells
  };
  const auto kitty = PictureWritersFor({PictureProtocol::kKitty, false});
  const auto sixel = PictureWritersFor({PictureProtocol::kSixel, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.pixelWidth << " x " << c.area.pixelHeight << " on " << c.cellWidth
                                    << " x " << c.cellHeight);
    EXPECT_EQ(kitty[0]->Fits(c.area, c.cellWidth, c.cellHeight), c.kitty);
    EXPECT_EQ(sixel[0]->Fits(c.area, c.cellWidth, c.cellHeight), c.sixel);
    EXPECT_TRUE(kitty[1]->Fits(c.area, c.cellWidth, c.cellHeight));
    EXPECT_TRUE(sixel[1]->Fits(c.area, c.cellWidth, c.cellHeight));
  }
}

// What takes each picture away: kitty's by its id, with the patches' above it; the others'
// cells are repainted instead.
TEST(PictureWriter, WhatTakesAPictureAway) {
  const IndexedImage frame{kGraphicsWidth, kGraphicsHeight, std::vector<uint8_t>(kGraphicsWidth * kGraphicsHeight, 1)};
  IndexedImage changed = frame;
  changed.pixels[20 * kGraphicsWidth + 20] = 14;
  const PictureArea area{80, 30, 640, 480};
  for (const ProtocolPlan plan : {ProtocolPlan{PictureProtocol::kKitty, false}, ProtocolPlan{PictureProtocol::kKitty, true},
                                  ProtocolPlan{PictureProtocol::kSixel, false}, ProtocolPlan{PictureProtocol::kIterm2, false}}) {
    SCOPED_TRACE(ProtocolName(plan.protocol) + std::string(plan.throughTmux ? " through tmux" : ""));
    auto writers = PictureWritersFor(plan);
    PictureWriter& best = *writers.front();
    std::string out, error;
    ASSERT_TRUE(best.Show(frame, area, 8, 16, std::nullopt, &out, &error)) << error;
    ASSERT_TRUE(best.Show(changed, area, 8, 16, std::nullopt, &out, &error)) << error;
    const std::string removal = best.Forget();
    if (plan.protocol != PictureProtocol::kKitty) {
      EXPECT_EQ(removal, "");
      continue;
    }
    EXPECT_NE(removal.find("a=d,d=I,i=1704"), std::string::npos);
    EXPECT_EQ(removal.find("i=1705") != std::string::npos, !plan.throughTmux) << "the patch above it";
    EXPECT_EQ(removal.find("tmux;") != std::string::npos, plan.throughTmux);
  }
}

}  // namespace
}  // namespace traccia
