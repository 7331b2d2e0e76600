// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_streams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png/png.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/picture_shrink.h"
#include "support/stream_testing.h"

namespace traccia {
namespace {

TEST(PictureStreams, Base64) {
  const struct {
    std::string bytes, text;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\x00\x7f", 3), "/wB/"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64(c.bytes), c.text);
    EXPECT_EQ(support::DecodeBase64(c.text), c.bytes);
  }
}

// The kitty stream of a plot carries the frame's PNG, in chunks, with the keys that keep
// the cursor still, the replies off and a new frame in the old one's place.
TEST(PictureStreams, TheKittyPayloadIsTheFramesPng) {
  // The plot with a square of noise, so that even shrunk its PNG takes several chunks.
  IndexedImage frame = support::PlotFrame();
  uint32_t noise = 12345;
  for (int y = 100; y < 200; ++y)
    for (int x = 300; x < 400; ++x) {
      noise = noise * 1103515245u + 12345u;
      frame.pixels[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)] = uint8_t(noise >> 16 & 15);
    }
  const PictureArea area{64, 24, 512, 384};
  std::string stream;
  std::string error;
  ASSERT_TRUE(PictureFrame(frame, {PictureProtocol::kKitty, false}, area, &stream, &error)) << error;
  ASSERT_EQ(stream.rfind(kBeginSynchronized, 0), 0u);
  const std::vector<support::KittyChunk> chunks = support::KittyChunks(stream);
  ASSERT_GT(chunks.size(), 1u);
  EXPECT_EQ(chunks.front().keys, "a=T,f=100,i=1704,C=1,q=2,c=64,r=24,m=1");
  std::string payload;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(chunks[i].keys, i + 1 == chunks.size() ? "m=0" : "m=1");
    }
    EXPECT_LE(chunks[i].payload.size(), 4096u);
    payload += chunks[i].payload;
  }
  // The area is smaller than the frame: the PNG is the frame shrunk to it, keeping its lines.
  std::string png;
  ASSERT_TRUE(EncodeIndexedPng(ShrinkKeepingLines(frame, area.pixelWidth, area.pixelHeight), &png));
  EXPECT_EQ(support::DecodeBase64(payload), png);
  EXPECT_LT(png.size(), 20000u);  // the indexed frame keeps the picture small
  EXPECT_EQ(RemovePicture({PictureProtocol::kKitty, false}), "\x1b_Ga=d,d=I,i=1704,q=2\x1b\\");
  EXPECT_EQ(RemovePicture({PictureProtocol::kSixel, false}), "");
}

TEST(PictureStreams, Iterm2AndTmuxWrapping) {
  const std::string png = "\x01\x02\x03";
  EXPECT_EQ(Iterm2Picture(png, {60, 22, 480, 360}),
            "\x1b]1337;File=inline=1;size=3;width=60;height=22;preserveAspectRatio=0:AQID\a");
  EXPECT_EQ(ForTmux("\x1b_Ga=d\x1b\\"), "\x1bPtmux;\x1b\x1b_Ga=d\x1b\x1b\\\x1b\\");
  std::string stream, error;
  ASSERT_TRUE(PictureFrame(support::PlotFrame(), {PictureProtocol::kIterm2, true}, {60, 22, 480, 360}, &stream, &error));
  EXPECT_NE(stream.find("\x1bPtmux;\x1b\x1b]1337;File=inline=1;"), std::string::npos);
  EXPECT_FALSE(PictureFrame(support::PlotFrame(), {PictureProtocol::kSymbols, false}, {60, 22, 480, 360}, &stream, &error));
}

}  // namespace
}  // namespace traccia
