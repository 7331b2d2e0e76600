// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/cell_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/colors.h"
#include "machine/cp437.h"
#include "machine/devices.h"
#include "plotter/plot.h"
#include "support/plot_testing.h"
#include "support/headless_in_memory.h"

namespace traccia {
namespace {

using support::OneCurve;
using support::HeadlessInMemory;
using support::TwoCurves;

bool IsBraille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }

// The plotter's own model of a plot, with the crosshair on sample cursor.
struct DrawnPlot {
  DrawnPlot(const PlotCurves& curves, int cursor) : devices(presenter) {
    DrawPlotOnSample(devices.graphics, curves, cursor);
  }
  const PlotModel& Model() const { return devices.display.plot; }
  HeadlessInMemory presenter;
  Devices devices;
};

struct Cells {
  Cells(const PlotModel& model, int columns, int rows, CellCharacters characters = CellCharacters::kUnicode)
      : columns(columns), rows(rows), cells(DrawCellPlot(model, columns, rows, characters)) {}
  const SymbolCell& At(int column, int row) const { return cells[std::size_t(row) * columns + column]; }
  std::u32string Row(int row) const {
    std::u32string text;
    for (int column = 0; column < columns; ++column) text += At(column, row).character;
    return text;
  }
  std::u32string Column(int column) const {  // downward, as a vertical text reads
    std::u32string text;
    for (int row = 0; row < rows; ++row) text += At(column, row).character;
    return text;
  }
  int columns, rows;
  std::vector<SymbolCell> cells;
};

std::u32string Wide(const std::string& cp437) {
  std::u32string text;
  for (char c : cp437) text += Cp437ToUnicode(uint8_t(c));
  return text;
}

// Where text stands whole in the cells, in its colour: its row (or column), or -1.
int FoundText(const Cells& cells, const PlotText& text) {
  const std::u32string wanted = Wide(text.text);
  const bool vertical = text.direction == TextDirection::Vertical;
  for (int line = 0; line < (vertical ? cells.columns : cells.rows); ++line) {
    const std::u32string shown = vertical ? cells.Column(line) : cells.Row(line);
    for (std::size_t at = shown.find(wanted); at != std::u32string::npos; at = shown.find(wanted, at + 1)) {
      bool coloured = true;
      for (std::size_t i = 0; i < wanted.size(); ++i) {
        const int along = int(at + i);
        const SymbolCell& cell = vertical ? cells.At(line, along) : cells.At(along, line);
        coloured = coloured && (cell.character == U' ' || cell.foreground == text.color);
      }
      if (coloured) return line;
    }
  }
  return -1;
}

// The dots of a braille cell, as a bit per (dot column, dot row) of the whole grid.
bool DotSet(const Cells& cells, int dotColumn, int dotRow) {
  static constexpr uint8_t kBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const SymbolCell& cell = cells.At(dotColumn / 2, dotRow / 4);
  return IsBraille(cell.character) && (char32_t(cell.character - 0x2800) & kBit[dotRow % 4][dotColumn % 2]) != 0;
}

// At 80 x 24 and at 200 x 59: every sample's dot is set in its curve's colour, but where a
// text or the crosshair stands over it, and no grid or frame character takes a dot's place.
TEST(CellPlot, EverySampleIsADotOfItsCurveAtTheTerminalsResolution) {
  const DrawnPlot plot(TwoCurves("-10", "10", [](Real w) { return Sin(w) * w; }, [](Real w) { return w / Real::FromInt(3); }), 120);
  for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{200, 59}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    const Cells cells(plot.Model(), columns, rows);
    const PlotCrosshair& crosshair = plot.Model().crosshair;
    int dots = 0, hidden = 0;
    for (std::size_t c = 0; c < plot.Model().curves.size(); ++c) {
      for (const PlotPoint& p : plot.Model().curves[c].points) {
        const int dotColumn = (2 * p.x + 1) * columns / 640, dotRow = (2 * p.y + 1) * 2 * rows / 480;
        const SymbolCell& cell = cells.At(dotColumn / 2, dotRow / 4);
        if (!IsBraille(cell.character)) {
          const bool line = cell.character == U' ' || (cell.character >= 0x2500 && cell.character <= 0x257F);
          EXPECT_TRUE(!line || cell.foreground == crosshair.color) << "curve " << c + 1 << " at (" << p.x << ", " << p.y << ")";
          ++hidden;
          continue;
        }
        EXPECT_TRUE(DotSet(cells, dotColumn, dotRow)) << "curve " << c + 1 << " at (" << p.x << ", " << p.y << ")";
        // A cell both curves pass through has the later curve's colour.
        if (c == 1) {
          EXPECT_EQ(cell.foreground, colors::kLightBlue);
        }
        ++dots;
      }
    }
    EXPECT_LE(hidden, 20);  // under the crosshair and the texts
    EXPECT_GT(dots, 380);
  }
}

// Both curves through one cell: the cell keeps the dots of both, in the later curve's colour.
TEST(CellPlot, ACellSharedByTwoCurvesKeepsTheDotsOfBoth) {
  PlotModel model;
  model.drawn = true;
  model.curves.push_back({colors::kYellow, {{0, 0}, {3, 0}}});       // the top row of dots
  model.curves.push_back({colors::kLightBlue, {{0, 18}, {3, 18}}});  // the bottom row of the same cells
  const Cells cells(model, 160, 24);  // 2 x 2 pixels a dot: both lines in the first cell
  EXPECT_EQ(cells.At(0, 0).character, char32_t(0x2800 + (0x01 | 0x08 | 0x40 | 0x80)));
  EXPECT_EQ(cells.At(0, 0).foreground, colors::kLightBlue);
}

TEST(CellPlot, TextsStandWholeAsTextInTheirColours) {
  for (const bool two : {false, true}) {
    SCOPED_TRACE(two ? "two curves" : "one curve");
    const PlotCurves curves = two ? TwoCurves("-3", "3", [](Real w) { return Sin(w); }, [](Real w) { return Cos(w); })
                                  : OneCurve("-10", "10", [](Real w) { return Sin(w) * w; }, "y = sin(w)*w");
    const DrawnPlot plot(curves, 130);
    for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{200, 59}, std::pair{120, 40}}) {
      SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
      const Cells cells(plot.Model(), columns, rows);
      for (const PlotText& text : plot.Model().readout) EXPECT_GE(FoundText(cells, text), 0) << text.text;
      for (const PlotText& text : plot.Model().texts) {
        // At 80 x 24 the y label is longer than the frame is high: shortened, as below.
        if (text.direction == TextDirection::Vertical && rows == 24) continue;
        EXPECT_GE(FoundText(cells, text), 0) << text.text;
      }
      // The readout on its red panel, in rows of their own.
      std::vector<int> rowsOfReadout;
      for (const PlotText& text : plot.Model().readout) rowsOfReadout.push_back(FoundText(cells, text));
      for (std::size_t i = 1; i < rowsOfReadout.size(); ++i) EXPECT_LT(rowsOfReadout[i - 1], rowsOfReadout[i]);
      EXPECT_EQ(cells.At(0, rowsOfReadout[0]).background, colors::kRed);
    }
  }
}

// The area cyan, framed by heavy corners; the crosshair a white cross on its sample's cell.
// From 80 x 25 up, with one curve or two: every readout line on a row of its own, and the y
// label reading down between the frame's ends, clear of the title and the x range's ends, whole
// or with its scale text shortened to " 1:" and the step.
TEST(CellPlot, LabelsAtEverySize) {
  for (const bool two : {false, true}) {
    SCOPED_TRACE(two ? "two curves" : "one curve");
    const PlotCurves curves = two ? TwoCurves("-6.28", "6.28", [](Real w) { return Sin(w); }, [](Real w) { return Cos(w); })
                                  : OneCurve("-6.28", "6.28", [](Real w) { return Sin(w); });
    const DrawnPlot plot(curves, 30);
    const PlotText* label = nullptr;
    for (const PlotText& text : plot.Model().texts)
      if (text.direction == TextDirection::Vertical) label = &text;
    ASSERT_NE(label, nullptr);
    const std::string step = label->text.substr(label->text.find("1:") + 2, std::string::npos);
    const std::u32string shortened = Wide("y 1:" + step.substr(step.find_first_not_of(' '), 9));
    for (const int columns : {80, 100, 132}) {
      for (int rows = 24; rows <= 42; ++rows) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
        const Cells cells(plot.Model(), columns, rows);
        int previous = -1;
        for (const PlotText& text : plot.Model().readout) {
          const int row = FoundText(cells, text);
          EXPECT_GT(row, previous) << text.text;
          previous = row;
        }
        const int column = int((2 * label->x + 1) * columns / 1280);
        const std::u32string shown = cells.Column(column);
        std::size_t at = shown.find(Wide(label->text));
        if (at == std::u32string::npos) at = shown.find(shortened);
        ASSERT_NE(at, std::u32string::npos) << ::testing::PrintToString(shown);
        int frameTop = 480, frameBottom = 0;
        for (const PlotLine& line : plot.Model().frame) {
          frameTop = std::min({frameTop, line.y1, line.y2});
          frameBottom = std::max({frameBottom, line.y1, line.y2});
        }
        EXPECT_GE(int(at), int((2 * frameTop + 1) * rows / 960));
        EXPECT_LE(int(at + shortened.size()), int((2 * frameBottom + 1) * rows / 960));
      }
    }
  }
}

// Without colour, every cell as a text (so that it is drawn without colour codes), curve 2 in
// quadrant blocks (or 'o' in ASCII) where curve 1 is braille (or '*'), the readout on its
// panel, which a text on red shows reversed.
TEST(CellPlot, WithoutColourTheCurvesDifferByGlyph) {
  const DrawnPlot plot(TwoCurves("-3", "3", [](Real w) { return Sin(w); }, [](Real w) { return Cos(w) + Cos(w); }), 100);
  for (const CellCharacters characters : {CellCharacters::kUnicode, CellCharacters::kAscii}) {
    const std::vector<SymbolCell> coloured = DrawCellPlot(plot.Model(), 100, 29, characters);
    const std::vector<SymbolCell> plain = DrawCellPlot(plot.Model(), 100, 29, characters, CellColors::kNone);
    int first = 0, second = 0;
    for (const SymbolCell& cell : plain) {
      EXPECT_TRUE(cell.text);
      first += characters == CellCharacters::kAscii ? cell.character == U'*' : IsBraille(cell.character);
      second += characters == CellCharacters::kAscii ? cell.character == U'o'
                                                     : cell.character >= U'▀' && cell.character <= U'▟';
    }
    EXPECT_GT(first, 40);
    EXPECT_GT(second, 40);
    int colouredCurves = 0;
    for (const SymbolCell& cell : coloured) colouredCurves += cell.foreground == colors::kLightBlue && !cell.text;
    EXPECT_GT(colouredCurves, 40);  // with colours, both curves' dots as before
  }
  EXPECT_EQ(CellCharactersFor("ascii", nullptr, nullptr, "it_IT.UTF-8"), CellCharacters::kAscii);
  EXPECT_EQ(CellCharactersFor("", nullptr, nullptr, "it_IT.UTF-8"), CellCharacters::kUnicode);
  EXPECT_EQ(CellCharactersFor("symbols", nullptr, nullptr, "C"), CellCharacters::kAscii);
  EXPECT_EQ(CellColorsOf(nullptr), CellColors::kColors);
  EXPECT_EQ(CellColorsOf(""), CellColors::kColors);
  EXPECT_EQ(CellColorsOf("1"), CellColors::kNone);
}

// The grid's lines kept, each at its own cell: neighbouring gaps differ by a cell at most.
TEST(CellPlot, TheGridIsRegular) {
  const DrawnPlot plot(OneCurve("-6.28", "6.28", [](Real w) { return Sin(w); }), 0);
  for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{100, 29}, std::pair{132, 42}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    const Cells cells(plot.Model(), columns, rows);
    // The columns that hold a vertical line on most rows (the curve crosses them): the frame's
    // sides, the grid and the y axis.
    std::vector<int> lines;
    for (int column = 0; column < columns; ++column) {
      int down = 0;
      for (int row = 0; row < rows; ++row) {
        const char32_t c = cells.At(column, row).character;
        down += c == U'│' || c == U'┼' || c == U'┃' || c == U'╂' || c == U'╋' || c == U'┿';
      }
      if (down > rows / 2) lines.push_back(column);
    }
    const int row = rows / 2;
    ASSERT_GE(lines.size(), 5u) << ::testing::PrintToString(cells.Row(row));
    for (std::size_t i = 3; i + 1 < lines.size(); ++i) {  // the frame's sides aside
      const int gap = lines[i] - lines[i - 1], before = lines[i - 1] - lines[i - 2];
      EXPECT_LE(std::abs(gap - before), 1) << ::testing::PrintToString(lines);
      EXPECT_GE(gap, 2);
    }
  }
}

TEST(CellPlot, FrameAreaAndCrosshair) {
  const DrawnPlot plot(OneCurve("-3", "3", [](Real w) { return Sin(w); }), 100);
  const Cells cells(plot.Model(), 80, 24);
  // The frame's corners (150, 25) to (629, 455) fall in columns 18 and 78, rows 1 and 22.
  EXPECT_EQ(cells.At(18, 1).character, U'┏');
  EXPECT_EQ(cells.At(78, 1).character, U'┓');
  EXPECT_EQ(cells.At(18, 22).character, U'┗');
  EXPECT_EQ(cells.At(78, 22).character, U'┛');
  EXPECT_EQ(cells.At(18, 1).foreground, colors::kLightRed);
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(cells.At(50, row).background, colors::kCyan) << row;
  EXPECT_EQ(cells.At(10, 2).background, colors::kBlack);
  const PlotCrosshair& crosshair = plot.Model().crosshair;
  const int column = (2 * crosshair.x + 1) * 80 / 1280, row = (2 * crosshair.y + 1) * 24 / 960;
  EXPECT_EQ(cells.At(column, row).character, U'┼');
  EXPECT_EQ(cells.At(column, row).foreground, colors::kWhite);
  EXPECT_EQ(cells.At(column + 1, row).character, U'─');
  EXPECT_EQ(cells.At(column, row - 1).character, U'│');
}

// sin(w)*w over -10 ... 10 has a grid line every 0.5 in y, nearly one a row: only every so
// many are drawn, at least three cells apart, and always the same multiples of the step.
TEST(CellPlot, AGridTooDenseForTheCellsIsThinned) {
  const DrawnPlot plot(OneCurve("-10", "10", [](Real w) { return Sin(w) * w; }), 0);
  const Cells cells(plot.Model(), 80, 24);
  std::vector<int> gridRows;
  for (int row = 2; row < 22; ++row) {
    int across = 0;
    for (int column = 19; column < 78; ++column) across += cells.At(column, row).character == U'─';
    if (across > 10) gridRows.push_back(row);
  }
  ASSERT_GE(gridRows.size(), 3u);
  for (std::size_t i = 1; i < gridRows.size(); ++i) EXPECT_GE(gridRows[i] - gridRows[i - 1], 3);
}

TEST(CellPlot, ALocaleWithoutUnicodeGetsAscii) {
  const DrawnPlot plot(OneCurve("-10", "10", [](Real w) { return Sin(w) * w; }), 100);
  const Cells cells(plot.Model(), 80, 24, CellCharacters::kAscii);
  int stars = 0;
  for (const SymbolCell& cell : cells.cells) {
    EXPECT_TRUE(cell.character >= 0x20 && cell.character <= 0x7E) << int(cell.character);
    stars += cell.character == U'*';
  }
  EXPECT_GT(stars, 60);
  EXPECT_EQ(cells.At(18, 1).character, U'+');
  EXPECT_EQ(cells.At(30, 1).character, U'-');
  EXPECT_EQ(cells.At(18, 10).character, U'|');
}

// A title may hold any byte typed: code 0 stands as a blank cell, never as a NUL the terminal
// would skip, and in ASCII what it cannot show is '?'.
TEST(CellPlot, EveryCharacterOfATextIsOneCellTheTerminalShows) {
  const DrawnPlot plot(OneCurve("-10", "10", [](Real w) { return w; }), 100);
  PlotModel model = plot.Model();
  model.texts.push_back({200, 400, TextDirection::Horizontal, TextAnchor::kStart, colors::kWhite, 40,
                         std::string("a\0b\x01" "c", 5)});
  const struct {
    CellCharacters characters;
    std::u32string shown;
  } cases[] = {{CellCharacters::kUnicode, U"a b\u263Ac"}, {CellCharacters::kAscii, U"a b?c"}};
  for (const auto& c : cases) {
    const Cells cells(model, 80, 24, c.characters);
    int found = 0;
    for (int row = 0; row < cells.rows; ++row) found += cells.Row(row).find(c.shown) != std::u32string::npos;
    EXPECT_EQ(found, 1);
  }
}

TEST(CellPlot, TheLocalesCharacterSetChoosesUnicodeOrAscii) {
  const struct {
    const char *lcAll, *lcCtype, *lang;
    CellCharacters characters;
  } cases[] = {
      {nullptr, nullptr, "C.UTF-8", CellCharacters::kUnicode},
      {"", "", "it_IT.utf8", CellCharacters::kUnicode},
      {nullptr, "de_DE.UTF-8@euro", "C", CellCharacters::kUnicode},
      {"C", nullptr, "C.UTF-8", CellCharacters::kAscii},  // LC_ALL first
      {nullptr, nullptr, "C", CellCharacters::kAscii},
      {nullptr, nullptr, "POSIX", CellCharacters::kAscii},
      {nullptr, nullptr, "it_IT.ISO-8859-1", CellCharacters::kAscii},
      {nullptr, nullptr, "UTF-8", CellCharacters::kAscii},  // a name with no character set
      {nullptr, nullptr, nullptr, CellCharacters::kAscii},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CellCharactersOfLocale(c.lcAll, c.lcCtype, c.lang), c.characters)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(CellPlot, NoPlotIsBlankCells) {
  const Cells cells(PlotModel{}, 80, 24);
  ASSERT_EQ(cells.cells.size(), 80u * 24);
  for (const SymbolCell& cell : cells.cells) EXPECT_EQ(cell.character, U' ');
  EXPECT_TRUE(DrawCellPlot(PlotModel{}, 0, 24, CellCharacters::kUnicode).empty());
}

}  // namespace
}  // namespace traccia
