// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "png/png.h"
#include "support/png_reading.h"

namespace traccia {
namespace {

namespace fs = std::filesystem;

class PngTest : public ::testing::Test {
 protected:
  PngTest() {
    dir = fs::temp_directory_path() / ("traccia_png_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~PngTest() override { fs::remove_all(dir); }

  fs::path dir;
};

// All sixteen colours along a row, shifted by one every 16 columns, so that no two stretches
// of 32 pixels in a row are alike: a pair packed from the wrong place shows.
IndexedImage Stripes(int width, int height) {
  IndexedImage image{width, height, std::vector<uint8_t>(std::size_t(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels[std::size_t(y) * width + x] = uint8_t((x + x / 16 + 3 * y) % 16);
  return image;
}

TEST_F(PngTest, WrittenImagesReadBackPixelForPixel) {
  // The rows are packed 16 pairs at a time, then pair by pair: rows of whole blocks, of fewer
  // pairs than a block, and of blocks with pairs and an odd pixel after them.
  for (auto [w, h] : {std::pair{640, 480}, {640, 400}, {1, 1}, {17, 3}, {32, 2}, {33, 2}, {67, 5}, {98, 3}}) {
    IndexedImage image = Stripes(w, h);
    std::string path = (dir / "image.png").string();
    ASSERT_TRUE(WriteIndexedPng(path, image));
    std::optional<IndexedImage> back = ReadIndexedPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->pixels, image.pixels);
  }
  // Only the file itself is left: the temporary it was written to is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PngTest, ThePaletteIsExactlyThePcPaletteSoIndexIsColour) {
  std::string path = (dir / "palette.png").string();
  ASSERT_TRUE(WriteIndexedPng(path, Stripes(16, 1)));
  // Read with libpng directly, not through our reader.
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_read_info(png, info);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png_get_bit_depth(png, info), 4);  // two colour numbers a byte
  png_colorp palette = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &palette, &count);
  ASSERT_EQ(count, 16);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 | palette[i].blue, kPalette[i]) << i;
  png_set_packing(png);
  png_read_update_info(png, info);
  std::vector<uint8_t> row(16);
  png_read_row(png, row.data(), nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(row[i], i);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
}

// libpng stops reading at IEND and checks no length against the file's: the chunks are walked
// here, so that a miscounted length or bytes left after the end show.
TEST(PngBytes, AreTheSignatureAndFourChunksEachWithItsCrcAndNothingAfter) {
  for (auto [w, h] : {std::pair{640, 480}, {1, 1}, {17, 3}}) {
    std::string png;
    ASSERT_TRUE(EncodeIndexedPng(Stripes(w, h), &png));
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const auto number = [&](std::size_t at) {
      uint32_t value = 0;
      for (int i = 0; i < 4; ++i) value = value << 8 | uint8_t(png.at(at + i));
      return value;
    };
    std::vector<std::string> types;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
      const std::size_t length = number(at);
      ASSERT_LE(at + 12 + length, png.size()) << w << "x" << h;
      types.push_back(png.substr(at + 4, 4));
      const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
      EXPECT_EQ(crc32(0, typeAndData, uInt(4 + length)), number(at + 8 + length)) << types.back();
      at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << w << "x" << h;
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(number(16), uint32_t(w));
    EXPECT_EQ(number(20), uint32_t(h));
  }
}

// Packed in the image's own pixels or in a buffer of their own, the rows make the same file.
TEST(PngBytes, AreTheSameWhenTheRowsArePackedInTheImagesOwnPixels) {
  for (auto [w, h] : {std::pair{640, 480}, {1, 1}, {1, 5}, {2, 1}, {2, 7}, {3, 3}, {17, 3}, {640, 1}}) {
    const IndexedImage image = Stripes(w, h);
    std::string copied, inPlace;
    ASSERT_TRUE(EncodeIndexedPng(image, &copied)) << w << "x" << h;
    IndexedImage consumed = image;
    ASSERT_TRUE(EncodeIndexedPng(std::move(consumed), &inPlace)) << w << "x" << h;
    EXPECT_EQ(inPlace, copied) << w << "x" << h;
    EXPECT_EQ(DecodeIndexedPng(inPlace)->pixels, image.pixels) << w << "x" << h;
  }
  std::string bytes = "old";
  EXPECT_FALSE(EncodeIndexedPng(IndexedImage{4, 4, {1, 2, 3}}, &bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST_F(PngTest, FailuresLeaveNothingBehind) {
  EXPECT_FALSE(WriteIndexedPng((dir / "missing" / "x.png").string(), Stripes(4, 4)));
  EXPECT_FALSE(WriteIndexedPng((dir / "bad.png").string(), IndexedImage{4, 4, {1, 2, 3}}));
  EXPECT_FALSE(WriteIndexedPng((dir / "empty.png").string(), IndexedImage{}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);

  // An existing file is replaced whole.
  std::string path = (dir / "again.png").string();
  ASSERT_TRUE(WriteIndexedPng(path, Stripes(30, 30)));
  ASSERT_TRUE(WriteIndexedPng(path, Stripes(2, 2)));
  EXPECT_EQ(ReadIndexedPng(path)->pixels, Stripes(2, 2).pixels);
}

TEST_F(PngTest, ReadingSomethingElseGivesNothing) {
  EXPECT_FALSE(ReadIndexedPng((dir / "none.png").string()).has_value());
  std::string text = (dir / "text.png").string();
  FILE* file = std::fopen(text.c_str(), "wb");
  std::fputs("not a picture", file);
  std::fclose(file);
  EXPECT_FALSE(ReadIndexedPng(text).has_value());
  // A truncated PNG.
  std::string path = (dir / "cut.png").string();
  ASSERT_TRUE(WriteIndexedPng(path, Stripes(64, 64)));
  fs::resize_file(path, fs::file_size(path) / 2);
  EXPECT_FALSE(ReadIndexedPng(path).has_value());
}

// The chunks of a PNG in order: each type and its data.
std::vector<std::pair<std::string, std::string>> Chunks(const std::string& png) {
  std::vector<std::pair<std::string, std::string>> chunks;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
    const std::size_t length = std::size_t(p[0]) << 24 | std::size_t(p[1]) << 16 | std::size_t(p[2]) << 8 | p[3];
    chunks.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, length));
    at += 12 + length;
  }
  return chunks;
}

// The facts are chunks of their own before the data, and change neither the header nor the
// data; libpng reads them back, and the palette given.
TEST(PngBytes, FactsAreChunksBesideTheUnchangedPicture) {
  for (auto [w, h] : {std::pair{640, 480}, {1, 5}, {17, 3}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::string plain, said;
    ASSERT_TRUE(EncodeIndexedPng(Stripes(w, h), &plain));
    PngFacts facts;
    facts.palette[0] = 0xFFFFFF;
    facts.palette[15] = 0x123456;
    facts.texts = {{"Title", "y = sin(w) \xE9"}, {"Software", "traccia"}};
    facts.pixelsPerMetre = 8504;
    ASSERT_TRUE(EncodeIndexedPng(Stripes(w, h), facts, &said));
    const auto before = Chunks(plain), after = Chunks(said);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 7u);
    std::vector<std::string> types;
    for (const auto& chunk : after) types.push_back(chunk.first);
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "pHYs", "tEXt", "tEXt", "IDAT", "IEND"}));
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[5], before[2]);  // the picture's data, byte for byte
    const std::optional<PngRead> read = DecodeAnyIndexedPng(said);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->image.pixels, Stripes(w, h).pixels);
    EXPECT_EQ(read->palette, std::vector<uint32_t>(facts.palette.begin(), facts.palette.end()));
    EXPECT_EQ(read->texts, facts.texts);
    EXPECT_TRUE(read->hasPhys);
    EXPECT_EQ(read->pixelsPerUnitX, 8504u);
    EXPECT_EQ(read->pixelsPerUnitY, 8504u);
    EXPECT_EQ(read->unit, PNG_RESOLUTION_METER);
    EXPECT_FALSE(DecodeIndexedPng(said).has_value());  // not the PC palette
  }
}

}  // namespace
}  // namespace traccia
