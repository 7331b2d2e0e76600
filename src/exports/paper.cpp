// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/paper.h"

#include <algorithm>
#include <utility>

#include "machine/colors.h"

namespace traccia {

// Curve 1 and 2 print at about 6% and 43% grey, the grid at 75%.
const std::array<uint32_t, 16> kPaperPalette = {
    0xFFFFFF, 0x0000AA, 0x00AA00, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xAA5500, 0xC0C0C0,
    0x000000, 0xD05000, 0x55FF55, 0x55FFFF, 0x404040, 0xFF55FF, 0x000080, 0x000000,
};

namespace {

// Where the grid shows on its own: the area inside the frame's lines over its edges. The grid
// lines run from edge to edge, their ends under the frame's lines and of their colour.
PlotBox GridInterior(const PlotModel& model) {
  int margin = 1;
  for (const PlotLine& side : model.frame) margin = std::max(margin, side.width / 2 + 1);
  const PlotBox& area = model.area;
  return {std::min(area.x1, area.x2) + margin, std::min(area.y1, area.y2) + margin,
          std::max(area.x1, area.x2) - margin, std::max(area.y1, area.y2) - margin, kPaperGrid};
}

}  // namespace

PlotModel PaperModel(PlotModel model) {
  // The grid's ends, and a line along the frame's, would show light through its dark lines.
  const PlotBox inside = GridInterior(model);
  std::vector<PlotLine> grid;
  for (PlotLine line : model.grid) {
    const bool across = line.y1 == line.y2;
    const int at = across ? line.y1 : line.x1;
    if (at < (across ? inside.y1 : inside.x1) || at > (across ? inside.y2 : inside.x2)) continue;
    line.color = kPaperGrid;
    line.x1 = std::clamp(line.x1, inside.x1, inside.x2);
    line.x2 = std::clamp(line.x2, inside.x1, inside.x2);
    line.y1 = std::clamp(line.y1, inside.y1, inside.y2);
    line.y2 = std::clamp(line.y2, inside.y1, inside.y2);
    grid.push_back(line);
  }
  model.grid = std::move(grid);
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
  // The grid is the light red inside the frame's lines.
  const PlotBox inside = GridInterior(model);
  for (int y = inside.y1; y <= inside.y2; ++y)
    for (int x = inside.x1; x <= inside.x2; ++x)
      if (inFrame(x, y) && at(x, y) == colors::kLightRed) at(x, y) = kPaperGrid;
  // The axes over the grid, as the vector exports draw them on paper: where a grid line
  // crossed an axis, the axis's ink again (the curves and texts over them stay).
  for (const PlotLine& axis : model.axes) {
    const int half = axis.width / 2;
    for (int y = std::min(axis.y1, axis.y2) - half; y <= std::max(axis.y1, axis.y2) + half; ++y)
      for (int x = std::min(axis.x1, axis.x2) - half; x <= std::max(axis.x1, axis.x2) + half; ++x)
        if (inFrame(x, y) && at(x, y) == kPaperGrid) at(x, y) = uint8_t(axis.color);
  }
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
