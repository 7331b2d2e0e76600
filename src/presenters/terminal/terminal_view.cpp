// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_view.h"

#include <algorithm>
#include <utility>

#include "presenters/terminal/picture_captions.h"
#include "presenters/terminal/pointer_cell.h"
#include "presenters/terminal/screen_print.h"

namespace traccia {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

TerminalView::TerminalView(const TerminalDescription& terminal, const TerminalProbe& probe, TerminalOutput* output,
                           const CellLook& look, std::vector<std::unique_ptr<PictureWriter>> pictures)
    : output_(output),
      geometry_(probe.geometry),
      limit_(probe.limit),
      pixelMouse_(probe.answers.pixelMouse),
      look_(look),
      pictures_(std::move(pictures)) {
  screen_.Open(terminal, output, look.depths, geometry_.columns, geometry_.rows);
  Resize(geometry_);
}

void TerminalView::Write(const std::string& bytes) {
  if (!output_->Write(bytes)) writeFailed_ = true;
}

void TerminalView::Refresh() {
  if (!screen_.Refresh()) writeFailed_ = true;
}

bool TerminalView::AllWritten() { return !std::exchange(writeFailed_, false); }

void TerminalView::Resize(TerminalGeometry geometry) {
  if (geometry.cellWidth == 0) {  // the window does not say: the size the terminal answered stays
    geometry.cellWidth = geometry_.cellWidth;
    geometry.cellHeight = geometry_.cellHeight;
  }
  geometry_ = geometry;
  RemovePicture();
  screen_.Resize(geometry.columns, geometry.rows);
  tooSmall_ = geometry.columns < kTextColumns || geometry.rows < kTextRows;
  area_ = FitPicture(geometry_, limit_);
  shown_.Forget();
}

bool TerminalView::Show(const Display& display) {
  if (!shown_.Changed(display)) return true;
  if (tooSmall_) {
    ReportMouse(false);
    RemovePicture();
    screen_.DrawNotice();
    Refresh();
  } else if (display.graphicsMode) {
    ShowGraphics(display);
  } else {
    ShowText(display);
  }
  shown_.Record(display);
  return AllWritten();
}

bool TerminalView::TakeAway() {
  ReportMouse(false);
  RemovePicture();
  return AllWritten();
}

void TerminalView::ShowText(const Display& display) {
  ReportMouse(false);
  RemovePicture();
  lastText_ = display.cells;
  screen_.DrawText(display);
  Refresh();
}

void TerminalView::ShowGraphics(const Display& display) {
  ReportMouse(true);
  if (ShowPicture(display)) return;
  ReportMouse(true);  // in cells again where the symbols' pixels are not known
  ShowSymbols(display);
}

PictureWriter* TerminalView::PictureWriterForArea() const {
  for (std::size_t i = level_; i < pictures_.size(); ++i)
    if (pictures_[i]->Fits(area_, geometry_.cellWidth, geometry_.cellHeight)) return pictures_[i].get();
  return nullptr;
}

bool TerminalView::ShowPicture(const Display& display) {
  PictureWriter* const first = PictureWriterForArea();
  if (first == nullptr) return false;
  frameImage_.width = kGraphicsWidth;
  frameImage_.height = kGraphicsHeight;
  frameImage_.pixels = display.pixels;
  const std::optional<PlotBox> panel = display.plot.drawn ? std::optional(display.plot.readoutPanel) : std::nullopt;
  for (PictureWriter* writer = first; writer != nullptr; writer = PictureWriterForArea()) {
    std::string error;
    if (!writer->Show(frameImage_, area_, geometry_.cellWidth, geometry_.cellHeight, panel, &frame_, &error)) {
      // It cannot be made this way, nor will it be: the writers below take over for good.
      while (pictures_[level_].get() != writer) ++level_;
      ++level_;
      continue;
    }
    if (writer != first) Notice("Non riesco a disegnare con " + first->Name() + ": uso " + writer->Name() + ".");
    if (shownBy_ != writer) RemovePicture();
    // Below its own size the picture's texts may be hard to read: they stand beside it too.
    const bool smaller = area_.pixelWidth < kGraphicsWidth;
    if (shownBy_ == nullptr || smaller) {
      screen_.DrawAroundPicture(smaller ? PictureCaptions(display.plot, area_, screen_.Columns(), screen_.Rows())
                                        : std::vector<PictureCaption>{});
      Refresh();
    }
    shownBy_ = output_->Write(frame_) ? writer : nullptr;
    if (shownBy_ == nullptr) writeFailed_ = true;
    return true;
  }
  RemovePicture();
  Notice("Non riesco a disegnare con " + first->Name() + ": uso i simboli.");
  return false;
}

void TerminalView::ShowSymbols(const Display& display) {
  // The last row stays free, as under a picture.
  const int columns = screen_.Columns();
  const int rows = screen_.Rows() - 1;
  screen_.DrawSymbols(DrawCellPlot(display.plot, columns, rows, look_.characters, look_.colors), columns, rows);
  Refresh();
}

void TerminalView::RemovePicture() {
  if (shownBy_ == nullptr) return;
  const std::string removal = shownBy_->Forget();
  shownBy_ = nullptr;
  if (!removal.empty()) Write(removal);
  screen_.RepaintAll();  // over sixel and iTerm2 pixels, which only new cells cover
}

void TerminalView::ReportMouse(bool on) {
  // Pixels where the terminal said it knows them and they can be placed on the frame: over a
  // picture, or over symbols in cells of a known size.
  const bool pixels = on && pixelMouse_ && (ShowsPixels() || geometry_.cellWidth > 0);
  std::string modes;
  if (mousePixels_ && !pixels) modes += "\x1b[?1016l";
  if (on != mouseReported_) modes += on ? "\x1b[?1002h\x1b[?1006h" : "\x1b[?1006l\x1b[?1002l";
  // After 1006, which would otherwise choose cells again.
  if (pixels && !mousePixels_) modes += "\x1b[?1016h";
  mouseReported_ = on;
  mousePixels_ = pixels;
  if (!modes.empty()) Write(modes);
}

void TerminalView::Notice(std::string_view text) {
  screen_.SetNotice(text);
  noticeUntil_ = Clock::now() + std::chrono::milliseconds(kNoticeMs);
}

int TerminalView::NoticeWait() const {
  if (!noticeUntil_) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*noticeUntil_ - Clock::now()).count();
  return std::max(int(left), 1);
}

bool TerminalView::EndNotice() {
  if (!noticeUntil_ || Clock::now() < *noticeUntil_) return true;
  noticeUntil_.reset();
  screen_.SetNotice("");
  Refresh();
  return AllWritten();
}

std::optional<Key> TerminalView::PointerOnFrame(const Key& reported) const {
  if (!shown_.GraphicsMode() || tooSmall_ || !mouseReported_) return std::nullopt;
  if (shownBy_ == nullptr) {
    if (mousePixels_)
      return PointerAtPixel(reported.x, reported.y, screen_.Columns() * geometry_.cellWidth,
                            (screen_.Rows() - 1) * geometry_.cellHeight);
    return PointerAtCell(reported.x, reported.y, screen_.Columns(), screen_.Rows() - 1);
  }
  if (mousePixels_) return PointerAtPixel(reported.x, reported.y, area_.pixelWidth, area_.pixelHeight);
  const double columns = geometry_.cellWidth > 0 ? double(area_.pixelWidth) / geometry_.cellWidth : area_.columns;
  const double rows = geometry_.cellHeight > 0 ? double(area_.pixelHeight) / geometry_.cellHeight : area_.rows;
  return PointerAtCell(reported.x, reported.y, columns, rows);
}

std::optional<std::string> TerminalView::LastScreen(const Display& display, bool ended) const {
  // Once a signal has ended it, what stays is what the user saw then, not what came after.
  if (ended ? shown_.GraphicsMode() : display.graphicsMode) return std::nullopt;
  const TextCells& shown = ended ? lastText_ : display.cells;
  return screen_.HasAlternateScreen() ? PrintedScreen(shown, screen_.PrintDepth()) : "\r\n";
}

}  // namespace traccia
