// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "machine/plot_model.h"
#include "presenters/terminal/cell_screen.h"

namespace traccia {

// Unicode: braille curves and box-drawing lines. ASCII, for a locale whose character set
// cannot show them: '*' for curve points, '-', '|' and '+' for lines.
enum class CellCharacters { kUnicode, kAscii };

// As the locale's environment names it: the first of LC_ALL, LC_CTYPE and LANG that is set and
// not empty; Unicode where its character set is UTF-8. The names are read rather than the
// locale set, so that a UTF-8 locale that is not installed still counts.
CellCharacters CellCharactersOfLocale(const char* lcAll, const char* lcCtype, const char* lang);
// ASCII where the graphics asked for (--graphics, TRACCIA_GRAPHICS) are "ascii", for fonts
// without braille or box-drawing glyphs; else as the locale says.
CellCharacters CellCharactersFor(std::string_view graphics, const char* lcAll, const char* lcCtype, const char* lang);

// In colours; or none where NO_COLOR is set and not empty, as the text screens then have none:
// the curves told apart by their glyphs, the readout in reverse video.
enum class CellColors { kColors, kNone };
CellColors CellColorsOf(const char* noColor);

// The plot of the model drawn for columns x rows cells, row by row, in PC colours. The frame's
// 640 x 480 pixels are spread over all the cells, each cell 2 x 4 braille dots wide and high:
// the curves at that resolution in their colours, the plot area and the readout panel as
// background, frame and axes as heavy lines, the grid as light ones, every text as text at the
// cell its anchor falls in, and the crosshair as a short cross. Texts lie over everything,
// then the crosshair, the curves, the frame and axes, the grid, as the pixels lie. The readout
// has a row a line; a vertical text reads from the top down between the frame's ends, shortened
// where it cannot fit; the grid is thinned to lines about three cells apart.
std::vector<SymbolCell> DrawCellPlot(const PlotModel& model, int columns, int rows, CellCharacters characters,
                                     CellColors colors = CellColors::kColors);

}  // namespace traccia
