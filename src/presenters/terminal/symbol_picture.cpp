#include "presenters/terminal/symbol_picture.h"

#include <chafa.h>

#include "presenters/terminal/terminal_colors.h"

namespace traccia {

namespace {
int PcColorOfRaw(int raw, int fallback) { return raw >= 0 && raw < 16 ? PcColorOf(raw) : fallback; }
}  // namespace

std::vector<SymbolCell> SymbolPicture(const IndexedImage& frame, int columns, int rows) {
  std::vector<SymbolCell> cells(std::size_t(columns) * std::size_t(rows));
  if (columns <= 0 || rows <= 0) return cells;
  std::vector<uint8_t> rgba(frame.pixels.size() * 4);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const uint32_t rgb = kPalette[frame.pixels[i] & 0x0F];
    rgba[i * 4] = uint8_t(rgb >> 16);
    rgba[i * 4 + 1] = uint8_t(rgb >> 8);
    rgba[i * 4 + 2] = uint8_t(rgb);
    rgba[i * 4 + 3] = 0xFF;
  }
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(symbols, ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                        CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_QUAD));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_symbol_map(config, symbols);
  chafa_canvas_config_set_work_factor(config, 0.2f);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), frame.width, frame.height,
                               frame.width * 4);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      SymbolCell& cell = cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
      gint foreground = 0, background = 0;
      chafa_canvas_get_raw_colors_at(canvas, column, row, &foreground, &background);
      cell.character = chafa_canvas_get_char_at(canvas, column, row);
      cell.background = PcColorOfRaw(background, 0);
      cell.foreground = PcColorOfRaw(foreground, cell.background);
    }
  }
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return cells;
}

}  // namespace traccia
