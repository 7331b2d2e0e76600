// SPDX-License-Identifier: GPL-2.0-or-later
// The plot in terminal cells, drawn from the model of any plot traccia plot would draw, for any
// terminal size and both character sets. The input is the crosshair's sample, the columns, the
// rows and the character set (one byte each), then EXPR1, [EXPR2,] LEFT and RIGHT, one per line.
// Every cell is given, in PC colours, with a character the set can show.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/plot_picture.h"
#include "plot_input.h"
#include "presenters/terminal/cell_plot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  if (size < 4) return 0;
  const int cursor = data[0] % kSampleCount;
  // From a single cell to more than any screen holds.
  const int columns = 1 + data[1] % 250;
  const int rows = 1 + data[2] % 100;
  const CellCharacters characters = (data[3] & 1) != 0 ? CellCharacters::kAscii : CellCharacters::kUnicode;
  CurveRequest request;
  if (!ReadPlotInput(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4), &request)) return 0;
  const PlotPicture picture = DrawPlotPicture(request, cursor);
  const std::vector<SymbolCell> cells = DrawCellPlot(picture.model, columns, rows, characters);
  Check(cells.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (const SymbolCell& cell : cells) {
    Check(cell.foreground >= 0 && cell.foreground < 16 && cell.background >= 0 && cell.background < 16);
    if (characters == CellCharacters::kAscii) {
      Check(cell.character >= U' ' && cell.character < 0x7f);
    } else {
      Check(cell.character >= U' ' && cell.character < 0x110000 && (cell.character < 0xD800 || cell.character > 0xDFFF));
    }
  }
  return 0;
}
