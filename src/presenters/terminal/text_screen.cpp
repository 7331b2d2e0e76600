// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/text_screen.h"

#include <langinfo.h>
#include <locale.h>
#include <ncursesw/curses.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/screen_print.h"
#include "platform/write_all.h"

namespace traccia {

namespace {

// Draws the terminal's cells through ncurses, which sends only what differs from the last screen.
// Open must succeed first: it picks a palette mode and sets up the colour pairs that Put later
// finds by the same PairOf arithmetic. The Draw methods only fill ncurses' window; nothing reaches
// the terminal until Refresh. Close leaves ncurses' screen but keeps its state, so a later Refresh
// resumes and repaints in full.
constexpr const char* kSmallWindowNotice[] = {
    "La finestra e' troppo piccola.",
    "Allargala ad almeno 80 colonne e 25 righe.",
};

// Where the character set is not UTF-8, ncurses could not show the screen's characters.
void UseUnicodeCharacters() {
  setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
}

// Numbers start at 1 because ncurses keeps pair 0 for the terminal's own colours. Foreground 14 on
// background 1 is 1 + 14 + 16 = 31 with sixteen colours; with eight, both lose their bright bit: 1
// + 6 + 8 = 15. The highest is 256 or 64, hence the tests for COLOR_PAIRS > 256.
int PairOf(int foreground, int background, bool sixteen) {
  return sixteen ? 1 + foreground + 16 * background : 1 + (foreground & 7) + 8 * (background & 7);
}

// ncurses counts a component from 0 to 1000: 0xAA gives 170 * 1000 / 255 = 666.
short ComponentOf(uint32_t rgb, int shift) { return short((rgb >> shift & 0xFF) * 1000 / 255); }

}  // namespace

bool TextScreen::Open(std::string* error) {
  UseUnicodeCharacters();
  // Unlike initscr, which ends the program on an unknown terminal, newterm returns null, so the
  // reason can be reported.
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    const char* term = std::getenv("TERM");
    *error = std::string("the terminal '") + (term ? term : "") + "' is not known to ncurses";
    return false;
  }
  open_ = true;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  const char* enterCa = tigetstr(const_cast<char*>("smcup"));
  // tigetstr answers null for a capability that is absent and -1 for a name that is not a string
  // capability.
  alternateScreen_ = enterCa != nullptr && enterCa != reinterpret_cast<char*>(-1) && *enterCa != '\0';
  SetUpColors();
  return true;
}

void TextScreen::SetUpColors() {
  if (!has_colors() || start_color() != OK) return;
  // With 2^24 colours a colour's number is its RGB value, so the pairs take kPalette's entries
  // directly.
  const bool direct = COLORS >= 0x1000000;
  if (direct && COLOR_PAIRS > 256) {
    palette_ = Palette::kDirect;
    printDepth_ = ColorDepth::kDirect;
  } else if (can_change_color() && COLORS >= 16 && COLOR_PAIRS > 256) {
    palette_ = Palette::kRedefined;
    for (int i = 0; i < 16; ++i)
      init_color(short(i), ComponentOf(kPalette[i], 16), ComponentOf(kPalette[i], 8), ComponentOf(kPalette[i], 0));
  } else if (COLORS >= 16 && COLOR_PAIRS > 256) {
    palette_ = Palette::kSixteen;
  }
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      const bool sixteen = palette_ != Palette::kEight;
      if (!sixteen && (foreground >= 8 || background >= 8)) continue;
      const int pair = PairOf(foreground, background, sixteen);
      if (pair >= COLOR_PAIRS) continue;
      switch (palette_) {
        case Palette::kDirect:
          init_extended_pair(pair, int(kPalette[foreground]), int(kPalette[background]));
          break;
        case Palette::kRedefined:
          init_extended_pair(pair, foreground, background);
          break;
        case Palette::kSixteen:
        case Palette::kEight:
          init_extended_pair(pair, TerminalColorOf(foreground), TerminalColorOf(background));
          break;
      }
    }
  }
}

void TextScreen::Put(int row, int column, char32_t character, int foreground, int background) {
  const bool sixteen = palette_ != Palette::kEight;
  attr_t attributes = A_NORMAL;
  if (!sixteen && foreground >= 8) attributes |= A_BOLD;  // the bright half, where only 8 colours
  int pair = PairOf(foreground, background, sixteen);
  // Also covers pairs that SetUpColors skipped for the same reason.
  if (!has_colors() || pair >= COLOR_PAIRS) pair = 0;  // the terminal's own colours
  wchar_t text[2] = {wchar_t(character), L'\0'};
  cchar_t cell;
  // The pair goes through the last argument, an int that ncurses reads in place of the short one.
  setcchar(&cell, text, attributes, 0, &pair);
  mvadd_wch(row, column, &cell);
}

void TextScreen::Close() {
  // Makes a second call harmless, such as the destructor's after an explicit Close.
  if (!open_ || suspended_) return;
  endwin();
  suspended_ = true;
}

void TextScreen::Suspend() { Close(); }

void TextScreen::RestoreModes() {
  // While suspended the modes are left alone; Refresh restores them.
  if (open_ && !suspended_) reset_prog_mode();
  RepaintAll();
}

int TextScreen::Columns() const { return COLS; }
int TextScreen::Rows() const { return LINES; }

void TextScreen::Resize(int columns, int rows) {
  resizeterm(rows, columns);
  RepaintAll();
}

void TextScreen::RepaintAll() { clearok(curscr, TRUE); }

void TextScreen::DrawText(const Display& display) {
  erase();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = display.Cell(column, row);
      // Attribute 0x1E is foreground 14 on background 1.
      Put(row, column, CellCharacter(cell), cell.attribute & 0x0F, cell.attribute >> 4 & 0x0F);
    }
  }
  curs_set(1);
  // Must come after the cells, since each Put moves the cursor.
  move(display.cursorRow, display.cursorColumn);
}

void TextScreen::DrawSymbols(const std::vector<SymbolCell>& cells, int columns, int rows, std::string_view lastRow) {
  erase();
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // Row by row, so cells must hold at least columns * rows entries.
      const SymbolCell& cell = cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
      Put(row, column, cell.character, cell.foreground, cell.background);
    }
  mvaddnstr(LINES - 1, 0, lastRow.data(), int(lastRow.size()));
  curs_set(0);
}

void TextScreen::DrawBlank() {
  erase();
  curs_set(0);
}

void TextScreen::DrawNotice() {
  erase();
  for (int i = 0; i < 2; ++i) mvaddstr(i, 0, kSmallWindowNotice[i]);
  curs_set(0);
}

bool TextScreen::Refresh() {
  if (suspended_) {
    reset_prog_mode();
    suspended_ = false;
    RepaintAll();
  }
  bool written = WriteAll(STDOUT_FILENO, kBeginSynchronized);
  written = refresh() != ERR && written;
  // The write stands before && so that synchronized output is ended even when the refresh failed.
  return WriteAll(STDOUT_FILENO, kEndSynchronized) && written;
}

}  // namespace traccia
