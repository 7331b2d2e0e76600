// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/cell_plot.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "machine/display.h"
#include "machine/line_raster.h"
#include "presenters/terminal/screen_print.h"

namespace traccia {

namespace {

// The arms of a box-drawing character.
constexpr uint8_t kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

constexpr char32_t kLightBox[16] = {U' ', U'╵', U'╷', U'│', U'╴', U'┘', U'┐', U'┤',
                                    U'╶', U'└', U'┌', U'├', U'─', U'┴', U'┬', U'┼'};
constexpr char32_t kHeavyBox[16] = {U' ', U'╹', U'╻', U'┃', U'╸', U'┛', U'┓', U'┫',
                                    U'╺', U'┗', U'┏', U'┣', U'━', U'┻', U'┳', U'╋'};

// Braille: the dot at (column 0-1, row 0-3) of a cell is this bit of U+2800's offset.
constexpr uint8_t kBrailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Grid lines closer than this many cells make a field of lines: only every so many are drawn.
constexpr int kGridSpacingCells = 3;

char32_t AsciiBox(uint8_t arms) {
  const bool across = arms & (kLeft | kRight), along = arms & (kUp | kDown);
  return across && along ? U'+' : across ? U'-' : along ? U'|' : U' ';
}

// What a cell holds besides its background, before texts and the crosshair.
struct Layers {
  uint8_t dots = 0, heavy = 0, light = 0;
  int dotColor = 0, heavyColor = 0, lightColor = 0;
};

class CellCanvas {
 public:
  CellCanvas(int columns, int rows, CellCharacters characters)
      : columns_(columns), rows_(rows), characters_(characters), cells_(std::size_t(columns) * rows),
        layers_(cells_.size()) {
    for (SymbolCell& cell : cells_) cell = {U' ', 7, 0};
  }

  // The cell a pixel's centre falls in, and its dot.
  int Column(int64_t x) const { return Clamp((2 * x + 1) * columns_ / (2 * kGraphicsWidth), columns_); }
  int Row(int64_t y) const { return Clamp((2 * y + 1) * rows_ / (2 * kGraphicsHeight), rows_); }
  int DotColumn(int64_t x) const { return Clamp((2 * x + 1) * columns_ / kGraphicsWidth, 2 * columns_); }
  int DotRow(int64_t y) const { return Clamp((2 * y + 1) * 2 * rows_ / kGraphicsHeight, 4 * rows_); }

  void Background(const PlotBox& box) {
    for (int row = Row(std::min(box.y1, box.y2)); row <= Row(std::max(box.y1, box.y2)); ++row)
      for (int column = Column(std::min(box.x1, box.x2)); column <= Column(std::max(box.x1, box.x2)); ++column)
        At(column, row).background = box.color;
  }

  // The frame, the axes and the grid are straight lines; a line that is not has no cells.
  void Line(const PlotLine& line, bool heavy) {
    if (line.y1 == line.y2) {
      const int row = Row(line.y1), first = Column(std::min(line.x1, line.x2)), last = Column(std::max(line.x1, line.x2));
      for (int column = first; column <= last; ++column)
        Arm(column, row, uint8_t((column > first ? kLeft : 0) | (column < last ? kRight : 0)), line.color, heavy);
    } else if (line.x1 == line.x2) {
      const int column = Column(line.x1), first = Row(std::min(line.y1, line.y2)), last = Row(std::max(line.y1, line.y2));
      for (int row = first; row <= last; ++row)
        Arm(column, row, uint8_t((row > first ? kUp : 0) | (row < last ? kDown : 0)), line.color, heavy);
    }
  }

  void Curve(const PlotCurve& curve) {
    const int64_t dotColumns = 2 * columns_, dotRows = 4 * rows_;
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      const PlotPoint& from = curve.points[k == 0 ? 0 : k - 1];
      const PlotPoint& to = curve.points[k];
      RasterizeLine(DotColumn(from.x), DotRow(from.y), DotColumn(to.x), DotRow(to.y), dotColumns, dotRows,
                    [&](int64_t x, int64_t y, bool) {
                      if (x < 0 || y < 0 || x >= dotColumns || y >= dotRows) return;
                      Layers& layers = LayersAt(int(x / 2), int(y / 4));
                      layers.dots |= kBrailleBit[y % 4][x % 2];
                      layers.dotColor = curve.color;  // a later curve's colour, the earlier's dots
                    });
    }
  }

  // The layers become characters: dots over heavy lines over light ones.
  void Compose() {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const Layers& layers = layers_[i];
      SymbolCell& cell = cells_[i];
      if (layers.dots != 0) {
        cell.character = characters_ == CellCharacters::kAscii ? U'*' : char32_t(0x2800 + layers.dots);
        cell.foreground = layers.dotColor;
      } else if (layers.heavy != 0) {
        cell.character = characters_ == CellCharacters::kAscii ? AsciiBox(layers.heavy) : kHeavyBox[layers.heavy];
        cell.foreground = layers.heavyColor;
      } else if (layers.light != 0) {
        cell.character = characters_ == CellCharacters::kAscii ? AsciiBox(layers.light) : kLightBox[layers.light];
        cell.foreground = layers.lightColor;
      }
    }
  }

  // At least one cell each way from the centre, so that the cross is a cross in any size.
  void Crosshair(const PlotCrosshair& crosshair) {
    if (!crosshair.shown) return;
    const int column = Column(crosshair.x), row = Row(crosshair.y);
    const int left = std::min(Column(crosshair.x - crosshair.reach), column - 1);
    const int right = std::max(Column(crosshair.x + crosshair.reach), column + 1);
    const int top = std::min(Row(crosshair.y - crosshair.reach), row - 1);
    const int bottom = std::max(Row(crosshair.y + crosshair.reach), row + 1);
    const bool ascii = characters_ == CellCharacters::kAscii;
    for (int c = left; c <= right; ++c) Put(c, row, c == column ? (ascii ? U'+' : U'┼') : (ascii ? U'-' : U'─'), crosshair.color);
    for (int r = top; r <= bottom; ++r)
      if (r != row) Put(column, r, ascii ? U'|' : U'│', crosshair.color);
  }

  // From the cell of its anchor; a horizontal text is moved whole onto the cells, a vertical
  // one reads upward as on the screen, one character a cell.
  void Text(const PlotText& text) {
    const int length = int(text.text.size());
    if (length == 0) return;
    if (text.direction == TextDirection::Horizontal) {
      const int row = Row(text.y + kTextHalfHeight);
      int first = Column(text.x);
      if (text.anchor == TextAnchor::kMiddle) first = Column(text.x + text.width / 2) - length / 2;
      if (text.anchor == TextAnchor::kEnd) first = Edge(text.x + text.width) - length;
      first = std::clamp(first, 0, std::max(columns_ - length, 0));
      for (int i = 0; i < length; ++i) Put(first + i, row, Character(text.text[std::size_t(i)]), text.color, true);
      return;
    }
    const int column = Column(text.x);
    // The bottom row holds the first character.
    int bottom = Row(text.y + text.width - 1);
    if (text.anchor == TextAnchor::kMiddle) bottom = Row(text.y + text.width / 2) + length / 2;
    if (text.anchor == TextAnchor::kEnd) bottom = Row(text.y) + length - 1;
    bottom = std::clamp(bottom, std::min(length - 1, rows_ - 1), rows_ - 1);
    for (int i = 0; i < length; ++i) Put(column, bottom - i, Character(text.text[std::size_t(i)]), text.color, true);
  }

  void Grid(const std::vector<PlotLine>& grid, const std::vector<PlotLine>& axes) {
    int axisRow = -1, axisColumn = -1;
    for (const PlotLine& axis : axes) {
      if (axis.y1 == axis.y2) axisRow = axis.y1;
      if (axis.x1 == axis.x2) axisColumn = axis.x1;
    }
    // The step is the distance of the nearest line from its axis.
    int rowStep = 0, columnStep = 0;
    for (const PlotLine& line : grid) {
      if (line.y1 == line.y2 && axisRow >= 0) rowStep = Nearer(rowStep, std::abs(line.y1 - axisRow));
      if (line.x1 == line.x2 && axisColumn >= 0) columnStep = Nearer(columnStep, std::abs(line.x1 - axisColumn));
    }
    const int everyRows = Every(rowStep, rows_, kGraphicsHeight);
    const int everyColumns = Every(columnStep, columns_, kGraphicsWidth);
    for (const PlotLine& line : grid) {
      const bool across = line.y1 == line.y2;
      const int every = across ? everyRows : everyColumns;
      const int step = across ? rowStep : columnStep;
      const int offset = across ? line.y1 - axisRow : line.x1 - axisColumn;
      if (step > 0 && (2 * offset + (offset < 0 ? -step : step)) / (2 * step) % every != 0) continue;
      Line(line, false);
    }
  }

  std::vector<SymbolCell> Cells() { return std::move(cells_); }

 private:
  static constexpr int kTextHalfHeight = 4;  // of the 9-pixel-high small font

  static int Clamp(int64_t value, int limit) { return int(std::clamp<int64_t>(value, 0, limit - 1)); }
  static int Nearer(int step, int distance) { return distance > 0 && (step == 0 || distance < step) ? distance : step; }
  // How many steps apart the drawn lines are, so that they stand kGridSpacingCells apart.
  static int Every(int step, int cells, int pixels) {
    if (step <= 0) return 1;
    const int64_t spacing = int64_t(step) * cells;  // in 1/pixels cells
    return int(std::max<int64_t>(1, (int64_t(kGridSpacingCells) * pixels + spacing - 1) / spacing));
  }
  // A text ending before pixel x ends in the cell before the one x falls in.
  int Edge(int64_t x) const { return int(std::clamp<int64_t>(x * columns_ / kGraphicsWidth, 0, columns_)); }

  char32_t Character(char c) const {
    const char32_t u = ShownCharacter(uint8_t(c));
    return characters_ == CellCharacters::kAscii && u > 0x7E ? U'?' : u;
  }

  SymbolCell& At(int column, int row) { return cells_[std::size_t(row) * columns_ + column]; }
  Layers& LayersAt(int column, int row) { return layers_[std::size_t(row) * columns_ + column]; }

  void Arm(int column, int row, uint8_t arms, int color, bool heavy) {
    Layers& layers = LayersAt(column, row);
    (heavy ? layers.heavy : layers.light) |= arms;
    (heavy ? layers.heavyColor : layers.lightColor) = color;
  }

  void Put(int column, int row, char32_t character, int color, bool text = false) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    SymbolCell& cell = At(column, row);
    cell.character = character;
    cell.foreground = color;
    cell.text = text;
  }

  int columns_, rows_;
  CellCharacters characters_;
  std::vector<SymbolCell> cells_;
  std::vector<Layers> layers_;
};

}  // namespace

CellCharacters CellCharactersOfLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  std::string name;
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  // The character set follows the '.', up to a '@' modifier: "UTF-8", "utf8", "UTF8".
  const std::size_t dot = name.find('.');
  std::string set = dot == std::string::npos ? "" : name.substr(dot + 1, name.find('@', dot) - dot - 1);
  std::string letters;
  for (const char c : set)
    if (c != '-') letters += char(std::tolower(static_cast<unsigned char>(c)));
  return letters == "utf8" ? CellCharacters::kUnicode : CellCharacters::kAscii;
}

std::vector<SymbolCell> DrawCellPlot(const PlotModel& model, int columns, int rows, CellCharacters characters) {
  if (columns <= 0 || rows <= 0) return {};
  CellCanvas canvas(columns, rows, characters);
  if (!model.drawn) return canvas.Cells();
  canvas.Background(model.area);
  canvas.Background(model.readoutPanel);
  canvas.Grid(model.grid, model.axes);
  for (const PlotLine& line : model.frame) canvas.Line(line, true);
  for (const PlotLine& line : model.axes) canvas.Line(line, true);
  for (const PlotCurve& curve : model.curves) canvas.Curve(curve);
  canvas.Compose();
  canvas.Crosshair(model.crosshair);
  for (const PlotText& text : model.texts) canvas.Text(text);
  for (const PlotText& text : model.readout) canvas.Text(text);
  return canvas.Cells();
}

}  // namespace traccia
