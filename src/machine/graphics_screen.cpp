// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/graphics_screen.h"

#include <algorithm>
#include <bit>

#include "machine/line_raster.h"
#include "machine/small_font.h"

namespace traccia {

namespace {

constexpr int64_t kWidth = kGraphicsWidth, kHeight = kGraphicsHeight;
// A saved block starts with its width and height, 16 bits each, little-endian.
constexpr std::size_t kBlockHeader = 4;
constexpr int64_t kBlockSideLimit = 0xFFFF;

bool OnScreen(int64_t x, int64_t y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

struct Span {
  int64_t low, high;  // inclusive
};

Span Ordered(int a, int b) { return a <= b ? Span{a, b} : Span{b, a}; }

}  // namespace

GraphicsScreen::GraphicsScreen(Display& display) : display_(display) {}

void GraphicsScreen::OpenGraphics() {
  // A frame that nothing has drawn on since it was made or cleared is not cleared again: a
  // batch plot would pay for a second pass over 300 KB.
  if (!display_.frameBlank) std::fill(display_.pixels.begin(), display_.pixels.end(), uint8_t{0});
  display_.frameBlank = true;
  display_.Changed();
  display_.graphicsMode = true;
  display_.plot.Clear();
  drawColor_ = 15;
  fillColor_ = 15;
  lineWidth_ = 1;
  direction_ = TextDirection::Horizontal;
}

void GraphicsScreen::CloseGraphics() {
  display_.Changed();
  display_.graphicsMode = false;
  display_.plot.Clear();
  display_.cells.fill(TextCell{' ', 0x07});
  display_.cursorColumn = 0;
  display_.cursorRow = 0;
}

// The display holds colours 0-15 only.
void GraphicsScreen::SetDrawColor(int color) { drawColor_ = color & 0x0F; }

void GraphicsScreen::SetLineWidth(int width) { lineWidth_ = width == 3 ? 3 : 1; }

void GraphicsScreen::SetFillColor(int color) { fillColor_ = color & 0x0F; }

void GraphicsScreen::SetTextDirection(TextDirection direction) { direction_ = direction; }

void GraphicsScreen::Plot(int64_t x, int64_t y, int color) {
  if (OnScreen(x, y)) display_.pixels[y * kWidth + x] = uint8_t(color);
}

void GraphicsScreen::Fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int color) {
  int64_t left = std::max<int64_t>(std::min(x1, x2), 0), right = std::min<int64_t>(std::max(x1, x2), kWidth - 1);
  int64_t top = std::max<int64_t>(std::min(y1, y2), 0), bottom = std::min<int64_t>(std::max(y1, y2), kHeight - 1);
  if (left > right) return;
  uint8_t* pixels = display_.pixels.data();
  for (int64_t y = top; y <= bottom; ++y)
    std::fill(pixels + y * kWidth + left, pixels + y * kWidth + right + 1, uint8_t(color));
}

void GraphicsScreen::Drawing() {
  display_.Changed();
  display_.frameBlank = false;
}

void GraphicsScreen::FillBox(int x1, int y1, int x2, int y2) {
  Drawing();
  Fill(x1, y1, x2, y2, fillColor_);
}

void GraphicsScreen::DrawLine(int x1, int y1, int x2, int y2) {
  Drawing();
  // A wide line is the thin one with a copy on either side across its major direction.
  int reach = lineWidth_ == 3 ? 1 : 0;
  // The frame, the axes and the grid are straight: their pixels are a box (a point's copies
  // go across, as for a horizontal line).
  if (y1 == y2) return Fill(x1, int64_t(y1) - reach, x2, int64_t(y1) + reach, drawColor_);
  if (x1 == x2) return Fill(int64_t(x1) - reach, y1, int64_t(x1) + reach, y2, drawColor_);
  RasterizeLine(x1, y1, x2, y2, kWidth, kHeight, [&](int64_t x, int64_t y, bool xMajor) {
    for (int64_t d = -reach; d <= reach; ++d) Plot(xMajor ? x : x + d, xMajor ? y + d : y, drawColor_);
  });
}

int GraphicsScreen::DrawTextAt(int x, int y, std::string_view text) {
  Drawing();
  // Vertical text is the horizontal text turned counter-clockwise: glyph row r goes to column
  // x + r, and the text's column c to row y + width - 1 - c, so that it reads upward.
  int64_t width = SmallFontTextWidth(text);
  int64_t pen = 0;
  for (char c : text) {
    const GlyphMask& glyph = SmallFontGlyph(static_cast<uint8_t>(c));
    for (int row = 0; row < glyph.height; ++row) {
      // Only the lit columns, lowest first.
      for (unsigned lit = glyph.rows[row] & ((1u << glyph.width) - 1); lit != 0; lit &= lit - 1) {
        int64_t along = pen + std::countr_zero(lit);
        if (direction_ == TextDirection::Horizontal)
          Plot(int64_t(x) + along, int64_t(y) + row, drawColor_);
        else
          Plot(int64_t(x) + row, int64_t(y) + width - 1 - along, drawColor_);
      }
    }
    pen += glyph.width;
  }
  return int(width);
}

int GraphicsScreen::TextPixelWidth(std::string_view text) const { return SmallFontTextWidth(text); }

std::size_t GraphicsScreen::BlockByteSize(int x1, int y1, int x2, int y2) const {
  Span xs = Ordered(x1, x2), ys = Ordered(y1, y2);
  int64_t width = xs.high - xs.low + 1, height = ys.high - ys.low + 1;
  // A rectangle too large for the header cannot be saved: no buffer is asked for it.
  if (width > kBlockSideLimit || height > kBlockSideLimit) return 0;
  return kBlockHeader + std::size_t(width) * std::size_t(height);
}

void GraphicsScreen::SaveBlock(int x1, int y1, int x2, int y2, std::span<uint8_t> buffer) const {
  std::size_t size = BlockByteSize(x1, y1, x2, y2);
  if (size == 0 || buffer.size() < size) return;
  Span xs = Ordered(x1, x2), ys = Ordered(y1, y2);
  int64_t width = xs.high - xs.low + 1, height = ys.high - ys.low + 1;
  buffer[0] = uint8_t(width & 0xFF);
  buffer[1] = uint8_t(width >> 8);
  buffer[2] = uint8_t(height & 0xFF);
  buffer[3] = uint8_t(height >> 8);
  // Row by row: the part on the screen copied, the rest 0.
  uint8_t* out = buffer.data() + kBlockHeader;
  const int64_t left = std::clamp<int64_t>(xs.low, 0, kWidth), right = std::clamp<int64_t>(xs.high + 1, 0, kWidth);
  for (int64_t y = ys.low; y <= ys.high; ++y, out += width) {
    std::fill(out, out + width, uint8_t{0});
    if (y < 0 || y >= kHeight || left >= right) continue;
    const uint8_t* row = display_.pixels.data() + y * kWidth;
    std::copy(row + left, row + right, out + (left - xs.low));
  }
}

void GraphicsScreen::RestoreBlock(int x, int y, std::span<const uint8_t> buffer) {
  Drawing();
  if (buffer.size() < kBlockHeader) return;
  int64_t width = buffer[0] | buffer[1] << 8, height = buffer[2] | buffer[3] << 8;
  if (buffer.size() < kBlockHeader + std::size_t(width * height)) return;
  // Row by row, only the part on the screen.
  const uint8_t* in = buffer.data() + kBlockHeader;
  const int64_t first = std::clamp<int64_t>(-int64_t(x), 0, width);
  const int64_t last = std::clamp<int64_t>(kWidth - int64_t(x), 0, width);  // exclusive
  for (int64_t row = 0; row < height; ++row, in += width) {
    const int64_t screenRow = int64_t(y) + row;
    if (screenRow < 0 || screenRow >= kHeight) continue;
    uint8_t* out = display_.pixels.data() + screenRow * kWidth;
    for (int64_t column = first; column < last; ++column) out[x + column] = in[column] & 0x0F;
  }
}

int GraphicsScreen::PixelAt(int x, int y) const { return PixelAt64(x, y); }

int GraphicsScreen::PixelAt64(int64_t x, int64_t y) const {
  return OnScreen(x, y) ? display_.pixels[y * kWidth + x] : 0;
}

}  // namespace traccia
