// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/paper.h"

#include <algorithm>

#include "machine/colors.h"

namespace traccia {

// Curve 1 and 2 print at about 6% and 43% grey, the grid at 75%.
const std::array<uint32_t, 16> kPaperPalette = {
    0xFFFFFF, 0x0000AA, 0x00AA00, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xAA5500, 0xC0C0C0,
    0x000000, 0xD05000, 0x55FF55, 0x55FFFF, 0x404040, 0xFF55FF, 0x000080, 0x000000,
};

PlotModel PaperModel(PlotModel model) {
  for (PlotLine& line : model.grid) line.color = kPaperGrid;
  for (PlotText& text : model.readout)
    if (text.color == colors::kBlack) text.color = kPaperInk;
  return model;
}

std::vector<PlotLine> PanelOutline(const PlotModel& model) {
  if (model.readout.empty()) return {};
  const PlotBox& p = model.readoutPanel;
  const int left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2);
  const int top = std::min(p.y1, p.y2), bottom = std::max(p.y1, p.y2);
  return {{left, top, right, top, kPaperInk, 1},
          {right, top, right, bottom, kPaperInk, 1},
          {left, bottom, right, bottom, kPaperInk, 1},
          {left, top, left, bottom, kPaperInk, 1}};
}

void PaintOnPaper(const PlotModel& model, IndexedImage* frame) {
  if (!model.drawn) return;
  const auto at = [&](int x, int y) -> uint8_t& { return frame->pixels[std::size_t(y) * std::size_t(frame->width) + std::size_t(x)]; };
  const auto inFrame = [&](int x, int y) { return x >= 0 && y >= 0 && x < frame->width && y < frame->height; };
  // The grid is the light red inside the area, clear of the frame's lines over its edges.
  int margin = 1;
  for (const PlotLine& side : model.frame) margin = std::max(margin, side.width / 2 + 1);
  const PlotBox& area = model.area;
  for (int y = std::min(area.y1, area.y2) + margin; y <= std::max(area.y1, area.y2) - margin; ++y)
    for (int x = std::min(area.x1, area.x2) + margin; x <= std::max(area.x1, area.x2) - margin; ++x)
      if (inFrame(x, y) && at(x, y) == colors::kLightRed) at(x, y) = kPaperGrid;
  // The readout's black texts are the black on the panel.
  if (model.readout.empty()) return;
  const PlotBox& panel = model.readoutPanel;
  for (int y = std::min(panel.y1, panel.y2); y <= std::max(panel.y1, panel.y2); ++y)
    for (int x = std::min(panel.x1, panel.x2); x <= std::max(panel.x1, panel.x2); ++x)
      if (inFrame(x, y) && at(x, y) == colors::kBlack) at(x, y) = kPaperInk;
  for (const PlotLine& side : PanelOutline(model))
    for (int y = side.y1; y <= side.y2; ++y)
      for (int x = side.x1; x <= side.x2; ++x)
        if (inFrame(x, y)) at(x, y) = kPaperInk;
}

}  // namespace traccia
