// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/display.h"
#include "machine/indexed_image.h"
#include "machine/key.h"
#include "machine/shown_display.h"
#include "presenters/terminal/cell_plot.h"
#include "presenters/terminal/cell_screen.h"
#include "presenters/terminal/picture_area.h"
#include "presenters/terminal/picture_writer.h"
#include "presenters/terminal/terminal_colors.h"
#include "presenters/terminal/terminal_description.h"
#include "presenters/terminal/terminal_output.h"
#include "presenters/terminal/terminal_probe.h"

namespace traccia {

// How the cells look, as the environment says when the program starts: the colours of texts
// and of pictures in cells (terminfo, COLORTERM, NO_COLOR), the plot's symbols (--graphics=ascii,
// the locale) and whether they have colours (NO_COLOR).
struct CellLook {
  ColorDepths depths;
  CellCharacters characters = CellCharacters::kUnicode;
  CellColors colors = CellColors::kColors;
};

// What the terminal shows of the display, decided from the display and the probe's plan: the
// text screen in its cells, the plot as a picture or in symbols, the mouse's reports asked for
// at the plot alone, a notice over the last row for a while, and the notice of a window too
// small. The picture's writers are chosen once, best first, symbols below them all: one that
// fails is left for the next for good, and the user told so. It reads no keys and knows no
// signals; Show, TakeAway and EndNotice say whether all they wrote got through.
class TerminalView {
 public:
  TerminalView(const TerminalDescription& terminal, const TerminalProbe& probe, TerminalOutput* output,
               const CellLook& look, std::vector<std::unique_ptr<PictureWriter>> pictures);
  TerminalView(const TerminalView&) = delete;
  TerminalView& operator=(const TerminalView&) = delete;

  // The notice of a forced protocol the terminal did not claim, or of a writer that failed.
  static constexpr int kNoticeMs = 2000;

  // The terminal's new size; a window that does not tell the cell's pixels keeps those known.
  // Everything is drawn again at the next Show.
  void Resize(TerminalGeometry geometry);
  bool TooSmall() const { return tooSmall_; }

  // Shows the display, where it or the terminal has changed since it was last shown.
  bool Show(const Display& display);
  // The picture and the mouse's reports taken away, for a suspension or the end.
  bool TakeAway();
  // The terminal's modes given back; the next Show takes them again.
  void Close() { screen_.Close(); }
  // The program's modes again, after something else may have changed them.
  void RestoreModes() { screen_.RestoreModes(); }

  // text over the last row, for kNoticeMs.
  void Notice(std::string_view text);
  // How long a wait for input may last before the notice goes, -1 without end.
  int NoticeWait() const;
  // Takes the notice away once its time is up.
  bool EndNotice();

  // The mouse's report on the frame where the plot is shown: the picture from the top-left
  // cell, or the symbols over every row but the last; nullopt elsewhere.
  std::optional<Key> PointerOnFrame(const Key& reported) const;

  // What stays in the terminal once the program has left it: the last text screen with the
  // cursor below it, nothing after a plot. ended: ended by a signal, what the user saw then.
  std::optional<std::string> LastScreen(const Display& display, bool ended) const;
  // The cells of the last text screen shown.
  const TextCells& LastText() const { return lastText_; }
  bool ShowsPixels() const { return level_ < pictures_.size(); }

 private:
  void ShowText(const Display& display);
  void ShowGraphics(const Display& display);
  void ShowSymbols(const Display& display);
  // The first writer still in use that fits the area; nullptr: symbols.
  PictureWriter* PictureWriterForArea() const;
  // Shows the frame with the writers from the one for the area down; false when none could.
  bool ShowPicture(const Display& display);
  void RemovePicture();
  // Mouse reports (the left button, SGR 1006, in pixels with 1016 where the terminal knows
  // it) are asked for at the plot alone, and stopped when it ends.
  void ReportMouse(bool on);
  void Write(const std::string& bytes);
  void Refresh();
  bool AllWritten();

  TerminalOutput* output_;
  TerminalGeometry geometry_;
  PictureLimit limit_;
  bool pixelMouse_;  // the terminal knows the mouse's reports in pixels
  CellLook look_;
  std::vector<std::unique_ptr<PictureWriter>> pictures_;
  std::size_t level_ = 0;  // the best writer still in use
  CellScreen screen_;
  bool writeFailed_ = false;
  bool tooSmall_ = false;
  ShownDisplay shown_;
  PictureArea area_;                      // where the picture goes at this size
  PictureWriter* shownBy_ = nullptr;     // the writer of the picture shown
  bool mouseReported_ = false;
  bool mousePixels_ = false;  // 1016 on: the reports are pixels
  TextCells lastText_{};
  std::string frame_;  // the last picture write, kept to reuse its memory
  // The display's pixels as a picture, kept to reuse its memory: a fresh 300 KB at each
  // crosshair step would be fresh pages too once the allocator maps them.
  IndexedImage frameImage_;
  std::optional<std::chrono::steady_clock::time_point> noticeUntil_;
};

}  // namespace traccia
