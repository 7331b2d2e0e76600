// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/cell_plot.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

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

// Quadrant blocks, heavier than braille: the bits are top left 1, top right 2, bottom left 4,
// bottom right 8.
constexpr char32_t kQuadrant[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                    U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

// A braille cell's dots as quadrants: its upper two dot rows are the top half.
uint8_t QuadrantsOf(uint8_t dots) {
  uint8_t quadrants = 0;
  if (dots & 0x03) quadrants |= 1;
  if (dots & 0x18) quadrants |= 2;
  if (dots & 0x44) quadrants |= 4;
  if (dots & 0xA0) quadrants |= 8;
  return quadrants;
}

// A label's scale text, ", (scala 1:" and the step, shortened first where a label cannot fit.
constexpr std::string_view kScaleText = ", (scala 1:";
// Grid lines closer than this many cells make a field of lines: only every so many are drawn.
constexpr int kGridSpacingCells = 3;

char32_t AsciiBox(uint8_t arms) {
  const bool across = arms & (kLeft | kRight), along = arms & (kUp | kDown);
  return across && along ? U'+' : across ? U'-' : along ? U'|' : U' ';
}

// What a cell holds besides its background, before texts and the crosshair.
struct Layers {
  uint8_t dots = 0, heavy = 0, light = 0;
  uint8_t laterDots = 0;  // of the curves after the first, told apart by their glyph without colour
  int dotColor = 0, heavyColor = 0, lightColor = 0;
};

class CellCanvas {
 public:
  CellCanvas(int columns, int rows, CellCharacters characters, CellColors colors)
      : columns_(columns), rows_(rows), characters_(characters), colors_(colors), cells_(std::size_t(columns) * rows),
        layers_(cells_.size()) {
    for (SymbolCell& cell : cells_) cell = {U' ', 7, 0};
    bottom = rows - 1;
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

  // The frame, the axes and the grid are straight lines; a line that is not has no cells. At
  // the cell given (a grid line), else at the cell its pixels fall in.
  void Line(const PlotLine& line, bool heavy, int cell = -1) {
    if (line.y1 == line.y2) {
      const int row = cell >= 0 ? cell : Row(line.y1), first = Column(std::min(line.x1, line.x2)), last = Column(std::max(line.x1, line.x2));
      for (int column = first; column <= last; ++column)
        Arm(column, row, uint8_t((column > first ? kLeft : 0) | (column < last ? kRight : 0)), line.color, heavy);
    } else if (line.x1 == line.x2) {
      const int column = cell >= 0 ? cell : Column(line.x1), first = Row(std::min(line.y1, line.y2)), last = Row(std::max(line.y1, line.y2));
      for (int row = first; row <= last; ++row)
        Arm(column, row, uint8_t((row > first ? kUp : 0) | (row < last ? kDown : 0)), line.color, heavy);
    }
  }

  void Curve(const PlotCurve& curve, bool later) {
    const int64_t dotColumns = 2 * columns_, dotRows = 4 * rows_;
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      const PlotPoint& from = curve.points[k == 0 ? 0 : k - 1];
      const PlotPoint& to = curve.points[k];
      RasterizeLine(DotColumn(from.x), DotRow(from.y), DotColumn(to.x), DotRow(to.y), dotColumns, dotRows,
                    [&](int64_t x, int64_t y, bool) {
                      if (x < 0 || y < 0 || x >= dotColumns || y >= dotRows) return;
                      Layers& layers = LayersAt(int(x / 2), int(y / 4));
                      layers.dots |= kBrailleBit[y % 4][x % 2];
                      if (later) layers.laterDots |= kBrailleBit[y % 4][x % 2];
                      layers.dotColor = curve.color;  // a later curve's colour, the earlier's dots
                    });
    }
  }

  // The layers become characters: dots over heavy lines over light ones.
  void Compose() {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const Layers& layers = layers_[i];
      SymbolCell& cell = cells_[i];
      if (layers.laterDots != 0 && colors_ == CellColors::kNone) {
        cell.character = characters_ == CellCharacters::kAscii ? U'o' : kQuadrant[QuadrantsOf(layers.laterDots)];
        cell.foreground = layers.dotColor;
      } else if (layers.dots != 0) {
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
  // one stands one character a cell, its letters upright.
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
    // Upright letters read from the top down, between the frame's ends and the texts at its
    // column, shortened where they cannot stand whole.
    const int column = Column(text.x);
    int middle = Row(text.y + text.width / 2);
    if (text.anchor == TextAnchor::kStart) middle = Row(text.y + text.width - 1) - length / 2;
    if (text.anchor == TextAnchor::kEnd) middle = Row(text.y) + length / 2;
    middle = std::clamp(middle, top, bottom);
    int first = middle, last = middle;
    while (first > top && !At(column, first - 1).text) --first;
    while (last < bottom && !At(column, last + 1).text) ++last;
    const std::string shown = Shortened(text.text, last - first + 1);
    const int shownLength = int(shown.size());
    const int start = std::clamp(middle - shownLength / 2, first, std::max(first, last - shownLength + 1));
    for (int i = 0; i < shownLength; ++i) Put(column, start + i, Character(shown[std::size_t(i)]), text.color, true);
  }

  // The rows of the frame's ends, between which vertical texts stand.
  void Frame(const std::vector<PlotLine>& frame) {
    if (frame.empty()) return;
    int high = kGraphicsHeight, low = 0;
    for (const PlotLine& line : frame) {
      high = std::min({high, line.y1, line.y2});
      low = std::max({low, line.y1, line.y2});
    }
    top = Row(high);
    bottom = std::max(Row(low), top);
  }

  // The readout's lines one a row, in their order, however close the rows are: the panel's
  // background grows over the rows they need.
  void Readout(const std::vector<PlotText>& readout, const PlotBox& panel) {
    if (readout.empty()) return;
    std::vector<int> lineRows;
    for (const PlotText& line : readout)
      lineRows.push_back(std::max(Row(line.y + kTextHalfHeight), lineRows.empty() ? 0 : lineRows.back() + 1));
    const int over = lineRows.back() - (rows_ - 1);
    for (int& row : lineRows) row = std::max(row - std::max(over, 0), 0);
    for (int row = lineRows.front(); row <= std::min(lineRows.back(), rows_ - 1); ++row)
      for (int column = Column(std::min(panel.x1, panel.x2)); column <= Column(std::max(panel.x1, panel.x2)); ++column)
        At(column, row).background = panel.color;
    for (std::size_t i = 0; i < readout.size(); ++i) {
      const std::string& line = readout[i].text;
      for (std::size_t k = 0; k < line.size(); ++k)
        Put(Column(readout[i].x) + int(k), lineRows[i], Character(line[k]), readout[i].color, true);
    }
  }

  // Without colour every cell is drawn as a text is: plain, bold, or reversed where it stands
  // on red (the readout), never in a colour.
  std::vector<SymbolCell> Cells() {
    if (colors_ == CellColors::kNone)
      for (SymbolCell& cell : cells_) cell.text = true;
    return std::move(cells_);
  }

  // Every so many grid lines, counted from the axis, so that the lines kept stand about
  // kGridSpacingCells apart; each at the cell of its own position, so that the gaps between
  // neighbours differ by a cell at most. The step is the lines' mean distance: the line next to
  // the axis may lie a pixel nearer it than the others lie to one another.
  void Grid(const std::vector<PlotLine>& grid, const std::vector<PlotLine>& axes) {
    for (const bool across : {true, false}) {
      const auto along = [across](const PlotLine& line) { return across ? line.y1 == line.y2 : line.x1 == line.x2; };
      const auto position = [across](const PlotLine& line) { return across ? line.y1 : line.x1; };
      std::vector<int> positions;
      for (const PlotLine& line : grid)
        if (along(line)) positions.push_back(position(line));
      if (positions.empty()) continue;
      std::sort(positions.begin(), positions.end());
      int origin = positions.front();
      for (const PlotLine& axis : axes)
        if (along(axis)) origin = position(axis);
      // The axis between two lines stands for one of them.
      const bool axisAmong = origin > positions.front() && origin < positions.back();
      const int intervals = int(positions.size()) - 1 + (axisAmong ? 1 : 0);
      const double step = intervals > 0 ? double(positions.back() - positions.front()) / intervals : 0;
      const int cells = across ? rows_ : columns_;
      const int pixels = across ? kGraphicsHeight : kGraphicsWidth;
      const long every = step > 0 ? std::max(1L, std::lround(std::ceil(kGridSpacingCells * pixels / (step * cells) - 1e-9))) : 1;
      for (const PlotLine& line : grid) {
        if (!along(line)) continue;
        const long index = step > 0 ? std::lround((position(line) - origin) / step) : 0;
        if (index % every != 0) continue;
        // The cell of the line's own place, origin + index steps, not of its rounded pixel.
        const double place = origin + double(index) * step;
        Line(line, false, Clamp(int64_t(std::floor((2 * place + 1) * cells / (2 * pixels))), cells));
      }
    }
  }

  int top = 0, bottom = 0;  // the rows vertical texts stand within

 private:
  static constexpr int kTextHalfHeight = 4;  // of the 9-pixel-high small font

  // The text within length characters: the scale text shortened first (", (scala 1:" to
  // " 1:"), then the label before it, then the whole cut.
  static std::string Shortened(const std::string& text, int length) {
    if (int(text.size()) <= length || length <= 0) return text.substr(0, std::size_t(std::max(length, 0)));
    const std::size_t scale = text.find(kScaleText);
    if (scale == std::string::npos) return text.substr(0, std::size_t(length));
    std::string name = text.substr(0, scale);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::string step = text.substr(scale + kScaleText.size());
    while (!step.empty() && step.front() == ' ') step.erase(0, 1);
    if (!step.empty() && step.back() == ')') step.pop_back();
    const std::string tail = " 1:" + step;
    if (int(tail.size()) >= length) return (name + tail).substr(0, std::size_t(length));
    return name.substr(0, std::size_t(length) - tail.size()) + tail;
  }

  static int Clamp(int64_t value, int limit) { return int(std::clamp<int64_t>(value, 0, limit - 1)); }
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
  CellColors colors_;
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

CellCharacters CellCharactersFor(std::string_view graphics, const char* lcAll, const char* lcCtype, const char* lang) {
  return graphics == "ascii" ? CellCharacters::kAscii : CellCharactersOfLocale(lcAll, lcCtype, lang);
}

CellColors CellColorsOf(const char* noColor) {
  return noColor != nullptr && *noColor != '\0' ? CellColors::kNone : CellColors::kColors;
}

std::vector<SymbolCell> DrawCellPlot(const PlotModel& model, int columns, int rows, CellCharacters characters,
                                     CellColors colors) {
  if (columns <= 0 || rows <= 0) return {};
  CellCanvas canvas(columns, rows, characters, colors);
  if (!model.drawn) return canvas.Cells();
  canvas.Background(model.area);
  canvas.Background(model.readoutPanel);
  canvas.Grid(model.grid, model.axes);
  for (const PlotLine& line : model.frame) canvas.Line(line, true);
  for (const PlotLine& line : model.axes) canvas.Line(line, true);
  for (std::size_t i = 0; i < model.curves.size(); ++i) canvas.Curve(model.curves[i], i > 0);
  canvas.Compose();
  canvas.Crosshair(model.crosshair);
  canvas.Frame(model.frame);
  // Horizontal texts first: a vertical one stands between them.
  for (const PlotText& text : model.texts)
    if (text.direction == TextDirection::Horizontal) canvas.Text(text);
  for (const PlotText& text : model.texts)
    if (text.direction != TextDirection::Horizontal) canvas.Text(text);
  canvas.Readout(model.readout, model.readoutPanel);
  return canvas.Cells();
}

}  // namespace traccia
