// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/symbol_picture.h"

#include <chafa.h>

#include "presenters/terminal/terminal_colors.h"

namespace traccia {

namespace {
// The PC colour nearest to an RGB colour chafa gives (it may blend a cell's colours).
int PcColorOfRaw(int rgb, int fallback) {
  // Chafa gives -1 where a cell has no colour of its own, and the caller's fallback stands in.
  if (rgb < 0) return fallback;
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const long r = long(rgb >> 16 & 0xFF) - long(kPalette[i] >> 16 & 0xFF);
    const long g = long(rgb >> 8 & 0xFF) - long(kPalette[i] >> 8 & 0xFF);
    const long b = long(rgb & 0xFF) - long(kPalette[i] & 0xFF);
    const long distance = r * r + g * g + b * b;
    // The starting -1 means nothing measured yet, so the first entry is taken whatever its
    // distance. Of two equally near colours the lower number stays.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}
}  // namespace

SymbolPicture::SymbolPicture() : symbols_(chafa_symbol_map_new()), config_(chafa_canvas_config_new()) {
  chafa_symbol_map_add_by_tags(symbols_, ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                         CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_QUAD));
  // In truecolor mode chafa keeps its cell colours as RGB; the step down to the 16 PC colours is
  // left to PcColorOfRaw.
  chafa_canvas_config_set_canvas_mode(config_, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_symbol_map(config_, symbols_);
  // From 0 to 1: a low factor gives up some accuracy in the choice of symbols for speed.
  chafa_canvas_config_set_work_factor(config_, 0.2f);
}

SymbolPicture::~SymbolPicture() {
  chafa_canvas_config_unref(config_);
  chafa_symbol_map_unref(symbols_);
}

std::vector<SymbolCell> SymbolPicture::Draw(const IndexedImage& frame, int columns, int rows) {
  std::vector<SymbolCell> cells(std::size_t(columns) * std::size_t(rows));
  if (columns <= 0 || rows <= 0) return cells;
  std::vector<uint8_t>& rgba = rgba_;
  // The buffer is a member so that its memory serves the next frame too; the loop below overwrites
  // every byte of it.
  rgba.resize(frame.pixels.size() * 4);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const uint32_t rgb = kPalette[frame.pixels[i] & 0x0F];
    rgba[i * 4] = uint8_t(rgb >> 16);
    rgba[i * 4 + 1] = uint8_t(rgb >> 8);
    rgba[i * 4 + 2] = uint8_t(rgb);
    rgba[i * 4 + 3] = 0xFF;
  }
  // A canvas takes its size from the configuration when it is made, so the geometry has to be set
  // first.
  chafa_canvas_config_set_geometry(config_, columns, rows);
  ChafaCanvas* canvas = chafa_canvas_new(config_);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), frame.width, frame.height,
                               frame.width * 4);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      SymbolCell& cell = cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
      gint foreground = 0, background = 0;
      chafa_canvas_get_colors_at(canvas, column, row, &foreground, &background);
      cell.character = chafa_canvas_get_char_at(canvas, column, row);
      // The background comes first because it is the foreground's fallback: with no foreground and
      // background 1, both become 1 and the cell is plain blue.
      cell.background = PcColorOfRaw(background, 0);
      cell.foreground = PcColorOfRaw(foreground, cell.background);
    }
  }
  // Everything needed is in the cells by now; unlike the configuration, the canvas lasts for one
  // drawing.
  chafa_canvas_unref(canvas);
  return cells;
}

}  // namespace traccia
