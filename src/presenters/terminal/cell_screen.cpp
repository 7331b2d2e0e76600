// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/cell_screen.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/cp437.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/screen_print.h"

namespace traccia {

namespace {

constexpr const char* kSmallWindowNotice[] = {
    "La finestra e' troppo piccola.",
    "Allargala ad almeno 80 colonne e 25 righe.",
};

constexpr const char* kPlainStyle = "\x1b[0m";

// The characters of a UTF-8 text, a byte that starts none passed over.
std::vector<char32_t> Characters(std::string_view utf8) {
  std::vector<char32_t> characters;
  for (std::size_t at = 0; at < utf8.size();) {
    if (const std::optional<char32_t> character = NextUtf8Character(utf8, at)) {
      characters.push_back(*character);
    } else {
      ++at;
    }
  }
  return characters;
}

}  // namespace

void CellScreen::Open(const TerminalDescription& terminal, TerminalOutput* output, ColorDepths depths, int columns,
                      int rows) {
  terminal_ = terminal;
  output_ = output;
  depths_ = depths;
  open_ = true;
  Resize(columns, rows);
}

void CellScreen::Enter(std::string* out) {
  output_->TakeKeys();
  *out += terminal_.enterAlternate;
  entered_ = true;
  repaint_ = true;
}

void CellScreen::Close() {
  if (!open_ || !entered_) return;
  entered_ = false;
  // A sequence cut short (a signal while the terminal did not read) is ended first, so that
  // what follows is not taken as part of a picture.
  std::string out = output_->CutShort() ? "\x1b\\" : "";
  out += kPlainStyle;
  // Without a screen of its own the last one stays; the shell goes on below it.
  if (!HasAlternateScreen()) out += MoveCursorTo(terminal_, rows_ - 1, 0);
  out += terminal_.showCursor;
  out += terminal_.leaveAlternate;
  output_->Write(out);
  output_->GiveBackKeys();
}

void CellScreen::RestoreModes() {
  if (entered_) output_->TakeKeys();
  RepaintAll();
}

void CellScreen::Resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  cells_.assign(std::size_t(columns_) * std::size_t(rows_), Cell{});
  shown_ = cells_;
  RepaintAll();
}

void CellScreen::Erase() { std::fill(cells_.begin(), cells_.end(), Cell{}); }

void CellScreen::Put(int row, int column, char32_t character, Style style) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)] = {character, style};
}

void CellScreen::PutText(int row, int column, std::string_view utf8, Style style) {
  for (const char32_t character : Characters(utf8)) Put(row, column++, character, style);
}

void CellScreen::DrawText(const Display& display) {
  Erase();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = display.Cell(column, row);
      Put(row, column, CellCharacter(cell), {Style::kText, cell.attribute});
    }
  }
  cursorVisible_ = true;
  cursorRow_ = display.cursorRow;
  cursorColumn_ = display.cursorColumn;
}

void CellScreen::DrawSymbols(const std::vector<SymbolCell>& cells, int columns, int rows) {
  Erase();
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const SymbolCell& cell = cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
      // Texts as the text screen's, so that without colours the readout stands out as on red.
      const Style::Kind kind = cell.text ? Style::kText : Style::kPicture;
      Put(row, column, cell.character, {kind, uint8_t((cell.background & 15) << 4 | (cell.foreground & 15))});
    }
  cursorVisible_ = false;
}

void CellScreen::DrawAroundPicture(const std::vector<PictureCaption>& captions) {
  Erase();
  for (const PictureCaption& caption : captions)
    PutText(caption.row, caption.column, caption.text, {Style::kText, uint8_t(caption.readout ? 0x4F : 0x07)});
  cursorVisible_ = false;
}

void CellScreen::DrawNotice() {
  Erase();
  for (int i = 0; i < 2; ++i) PutText(i, 0, kSmallWindowNotice[i], {});
  cursorVisible_ = false;
}

std::string CellScreen::SgrFor(Style style) const {
  switch (style.kind) {
    case Style::kText:
      return SgrForAttribute(style.attribute, depths_.text);
    case Style::kPicture:
      // Colours alone would keep the reverse video or bold of a text without colours.
      return (depths_.text == ColorDepth::kNone ? kPlainStyle : "") + SgrForAttribute(style.attribute, depths_.pictures);
    case Style::kDefault:
    case Style::kUnknown:
      break;
  }
  return kPlainStyle;
}

void CellScreen::SetNotice(std::string_view utf8) {
  notice_.clear();
  for (const char32_t character : Characters(utf8)) notice_.push_back({character, {Style::kText, 0x70}});
}

bool CellScreen::Refresh() {
  if (!open_) return false;
  out_ = kBeginSynchronized;
  const std::size_t empty = out_.size();
  bool cursorForced = false;
  if (!entered_) {
    Enter(&out_);
    cursorForced = true;
  }
  if (repaint_) {
    repaint_ = false;
    out_ += kPlainStyle;
    out_ += terminal_.clear;
    // Where the terminal cannot clear, every cell is written.
    std::fill(shown_.begin(), shown_.end(), terminal_.clear.empty() ? Cell{U' ', {Style::kUnknown, 0}} : Cell{});
    cursorForced = true;
  }
  Style current{Style::kUnknown, 0};
  std::string currentSgr;
  int atRow = -1, atColumn = -1;
  const std::size_t noticeAt = std::size_t(rows_ - 1) * std::size_t(columns_);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const std::size_t inNotice = i - noticeAt;  // wraps around before the last row
    const Cell& wanted = i >= noticeAt && inNotice < notice_.size() ? notice_[inNotice] : cells_[i];
    if (wanted == shown_[i]) continue;
    const int row = int(i / std::size_t(columns_));
    const int column = int(i % std::size_t(columns_));
    if (row != atRow || column != atColumn) out_ += MoveCursorTo(terminal_, row, column);
    if (!(wanted.style == current)) {
      current = wanted.style;
      // Without colours many attributes look the same: their sequence is written once.
      if (std::string sgr = SgrFor(current); sgr != currentSgr) {
        out_ += sgr;
        currentSgr = std::move(sgr);
      }
    }
    AppendUtf8(out_, wanted.character);
    shown_[i] = wanted;
    atRow = row;
    atColumn = column + 1;
    if (atColumn >= columns_) atRow = -1;  // where the cursor stands after the last column differs
  }
  if (!(current == Style{Style::kUnknown, 0})) out_ += kPlainStyle;
  const bool moved = !(current == Style{Style::kUnknown, 0}) || cursorForced;
  if (cursorVisible_ && (moved || cursorRow_ != shownCursorRow_ || cursorColumn_ != shownCursorColumn_)) {
    out_ += MoveCursorTo(terminal_, cursorRow_, cursorColumn_);
    shownCursorRow_ = cursorRow_;
    shownCursorColumn_ = cursorColumn_;
  }
  if (cursorVisible_ != shownCursorVisible_ || cursorForced) {
    out_ += cursorVisible_ ? terminal_.showCursor : terminal_.hideCursor;
    shownCursorVisible_ = cursorVisible_;
  }
  if (out_.size() == empty) return true;
  out_ += kEndSynchronized;
  return output_->Write(out_);
}

}  // namespace traccia
