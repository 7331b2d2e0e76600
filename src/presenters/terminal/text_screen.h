// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devices/display.h"
#include "presenters/terminal/terminal_colors.h"

namespace traccia {

// One terminal cell of a picture drawn in symbols, colours of the PC palette.
struct SymbolCell {
  char32_t character = U' ';
  int foreground = 7;
  int background = 0;
};

// The terminal's cells through ncurses: the emulated text screen in the top-left 80 x 25
// cells, the plot drawn in symbols, or the notice of a window too small.
class TextScreen {
 public:
  TextScreen() = default;
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;
  ~TextScreen() { Close(); }

  // False, with the reason, when ncurses cannot work the terminal.
  bool Open(std::string* error);
  // Back to the terminal's normal mode; the next Refresh opens it again (after a suspension).
  void Close();
  void Suspend();
  // The program's modes again, after something else may have changed them.
  void RestoreModes();

  int Columns() const;
  int Rows() const;
  // Takes the terminal's new size; everything is drawn again at the next Refresh.
  void Resize(int columns, int rows);
  void RepaintAll();

  void DrawText(const Display& display);
  void DrawSymbols(const std::vector<SymbolCell>& cells, int columns, int rows, std::string_view lastRow);
  void DrawBlank();  // under a picture: blank cells, no cursor
  void DrawNotice();
  // Sends the changed cells in one piece of synchronized output; false when that write failed.
  bool Refresh();

  // How the colours can be written once ncurses has let the terminal go.
  ColorDepth PrintDepth() const { return printDepth_; }
  // Whether the terminal shows ncurses on a screen of its own, which leaving takes away.
  bool HasAlternateScreen() const { return alternateScreen_; }

 private:
  void SetUpColors();
  void Put(int row, int column, char32_t character, int foreground, int background);

  bool open_ = false;
  bool suspended_ = false;
  enum class Palette { kDirect, kRedefined, kSixteen, kEight } palette_ = Palette::kEight;
  ColorDepth printDepth_ = ColorDepth::kSixteen;
  bool alternateScreen_ = false;
};

}  // namespace traccia
