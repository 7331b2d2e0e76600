// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/display.h"
#include "presenters/terminal/picture_captions.h"
#include "presenters/terminal/terminal_colors.h"
#include "presenters/terminal/terminal_description.h"
#include "presenters/terminal/terminal_output.h"

namespace traccia {

// One terminal cell of a picture drawn in symbols, colours of the PC palette.
struct SymbolCell {
  char32_t character = U' ';
  int foreground = 7;
  int background = 0;
  bool text = false;  // a character of a text, coloured as the text screen's are
};

// The terminal's cells: the emulated text screen in the top-left 80 x 25 cells, the plot drawn
// in symbols, or the notice of a window too small. Each Refresh sends only the cells that
// changed, their colours written by meaning (never by redefining the terminal's palette).
class CellScreen {
 public:
  CellScreen() = default;
  CellScreen(const CellScreen&) = delete;
  CellScreen& operator=(const CellScreen&) = delete;
  ~CellScreen() { Close(); }

  // Takes the terminal into the program's modes (raw keys, its own screen where it has one) at
  // the first Refresh, writing to it through output, which must outlive the screen, its
  // colours written at depths.
  void Open(const TerminalDescription& terminal, TerminalOutput* output, ColorDepths depths, int columns, int rows);
  // Back to the terminal's normal mode; the next Refresh opens it again (after a suspension).
  void Close();
  // The program's modes again, after something else may have changed them.
  void RestoreModes();

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Takes the terminal's new size; everything is drawn again at the next Refresh.
  void Resize(int columns, int rows);
  void RepaintAll() { repaint_ = true; }

  void DrawText(const Display& display);
  void DrawSymbols(const std::vector<SymbolCell>& cells, int columns, int rows);
  // Around a picture: blank cells, no cursor, and the captions on their cells, the readout's
  // white on red as its panel, the others in the text screen's grey.
  void DrawAroundPicture(const std::vector<PictureCaption>& captions);
  void DrawNotice();
  // A line shown over the last row, whatever is drawn, until it is set empty again.
  void SetNotice(std::string_view utf8);
  // Sends the changed cells in one piece of synchronized output; false when that write failed.
  bool Refresh();

  // How the colours can be written once the program has let the terminal go.
  ColorDepth PrintDepth() const { return depths_.text; }
  // Whether the terminal shows the program on a screen of its own, which leaving takes away.
  bool HasAlternateScreen() const { return !terminal_.enterAlternate.empty(); }

 private:
  // What a cell looks like: the terminal's own colours, a text attribute or a picture's colours.
  struct Style {
    enum Kind : uint8_t { kDefault, kText, kPicture, kUnknown } kind = kDefault;
    uint8_t attribute = 0;
    bool operator==(const Style&) const = default;
  };
  struct Cell {
    char32_t character = U' ';
    Style style;
    bool operator==(const Cell&) const = default;
  };

  void Erase();
  void Put(int row, int column, char32_t character, Style style);
  void PutText(int row, int column, std::string_view utf8, Style style);
  std::string SgrFor(Style style) const;
  void Enter(std::string* out);

  TerminalDescription terminal_;
  TerminalOutput* output_ = nullptr;
  ColorDepths depths_;
  bool open_ = false;
  bool entered_ = false;  // in the program's modes now
  bool repaint_ = true;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;  // what the next Refresh shows
  std::vector<Cell> shown_;  // what the terminal shows
  std::vector<Cell> notice_;  // over the start of the last row
  int cursorRow_ = 0, cursorColumn_ = 0;
  bool cursorVisible_ = false;
  bool shownCursorVisible_ = true;
  int shownCursorRow_ = -1, shownCursorColumn_ = -1;
  std::string out_;  // the bytes of a refresh, kept to reuse their memory
};

}  // namespace traccia
