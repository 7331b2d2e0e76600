// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "machine/display.h"

namespace traccia {

// The 640 x 480, 16-colour graphics screen over the display's pixels. Every operation is
// clipped to the screen, whatever coordinates it is given.
class GraphicsScreen {
 public:
  explicit GraphicsScreen(Display& display);

  void OpenGraphics();   // cleared to colour 0; texts left and top justified
  void CloseGraphics();  // back to a blank text mode
  void SetDrawColor(int color);
  void SetLineWidth(int width);  // 1 or 3
  void SetFillColor(int color);
  void FillBox(int x1, int y1, int x2, int y2);
  void DrawLine(int x1, int y1, int x2, int y2);
  void SetTextDirection(TextDirection direction);
  // Code page 437; gives the text's width, as TextPixelWidth does.
  int DrawTextAt(int x, int y, std::string_view text);
  int TextPixelWidth(std::string_view text) const;
  std::size_t BlockByteSize(int x1, int y1, int x2, int y2) const;
  void SaveBlock(int x1, int y1, int x2, int y2, std::span<uint8_t> buffer) const;
  void RestoreBlock(int x, int y, std::span<const uint8_t> buffer);

  int PixelAt(int x, int y) const;  // 0 outside the screen

  // The plot's model beside the pixels: emptied when graphics mode opens or closes, kept by
  // whoever draws a plot.
  PlotModel& Model() { return display_.plot; }

 private:
  void Plot(int64_t x, int64_t y, int color);  // clipped to the screen
  void Fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int color);  // corners in any order, clipped
  int PixelAt64(int64_t x, int64_t y) const;
  void Drawing();  // before any write to the pixels

  Display& display_;
  int drawColor_ = 15, fillColor_ = 15, lineWidth_ = 1;
  TextDirection direction_ = TextDirection::Horizontal;
};

}  // namespace traccia
