// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "devices/cp437.h"
#include "devices/indexed_image.h"
#include "devices/keyboard_buffer.h"
#include "presenters/terminal/cell_plot.h"
#include "presenters/terminal/kitty_patches.h"
#include "presenters/terminal/sixel_patches.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/pointer_cell.h"
#include "presenters/terminal/screen_print.h"
#include "presenters/terminal/signal_pipe.h"
#include "presenters/terminal/type_ahead.h"

namespace traccia {

namespace {

using Clock = std::chrono::steady_clock;

// A pause this long shows the screen even while keys wait: the message of a failed sample.
constexpr int kLongPauseMs = 50;
// How long the last writes may wait for a terminal that takes nothing, once a signal has come.
constexpr int kLastWordsMs = 300;

int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : int(left);
}

// The readout's texts on one line, as the panel shows them one under the other.
std::string ReadoutValues(const PlotModel& plot) {
  std::string values;
  for (const PlotText& text : plot.readout) {
    if (!values.empty()) values += ' ';
    values += Cp437ToUtf8(text.text);
  }
  return values;
}

}  // namespace

TerminalPresenter::TerminalPresenter(const TerminalDescription& terminal, const TerminalProbe& probe)
    : terminal_(terminal), probe_(probe), typed_(probe.typedAhead) {}

TerminalPresenter::~TerminalPresenter() {
  if (finished_) return;
  ReportMouse(false);
  RemovePicture();
  screen_.Close();
  GiveBackTmuxPassthrough(&probe_.tmux);
  ReleaseTerminalSignals();
}

void TerminalPresenter::Open() {
  // A signal while the terminal was asked what it is: the program ends before it has begun.
  if (PeekSignals().Ending()) {
    EndOnSignals(TakeSignals());
    GiveBackTmuxPassthrough(&probe_.tmux);
    ReleaseTerminalSignals();
    finished_ = true;
    return;
  }
  sound_ = tone_.Open();
  screen_.Open(terminal_, &writer_, probe_.geometry.columns, probe_.geometry.rows);
  TakeNewSize();
  // The user may know better than the answers: the protocol is used, and the doubt said.
  if (probe_.forcedMissing) {
    screen_.SetNotice(std::string("Il terminale non dice di avere la grafica ") + GraphicsName(probe_.plan.graphics) +
                      ": la uso lo stesso.");
    noticeUntil_ = Clock::now() + std::chrono::milliseconds(kNoticeMs);
  }
}

int TerminalPresenter::NoticeWait() const {
  return noticeUntil_ ? std::max(MsUntil(*noticeUntil_), 1) : -1;
}

void TerminalPresenter::EndNotice() {
  if (!noticeUntil_ || Clock::now() < *noticeUntil_) return;
  noticeUntil_.reset();
  screen_.SetNotice("");
  if (!screen_.Refresh()) End(ExitStatus::kInputEnded);
}

void TerminalPresenter::End(ExitStatus status) {
  if (ended_) return;
  ended_ = true;
  endStatus_ = status;
}

bool TerminalPresenter::WriteToTerminal(const std::string& bytes) {
  if (writer_.Write(bytes)) return true;
  EndAfterFailedWrite();
  return false;
}

void TerminalPresenter::EndAfterFailedWrite() {
  if (PeekSignals().Ending()) {
    EndOnSignals(TakeSignals());
  } else if (!writer_.Limited()) {
    End(ExitStatus::kInputEnded);  // the terminal has gone
  }
}

void TerminalPresenter::TakeNewSize() {
  TerminalGeometry geometry = WindowGeometry();
  if (geometry.cellWidth == 0) {  // the window does not say: the size the terminal answered stays
    geometry.cellWidth = probe_.geometry.cellWidth;
    geometry.cellHeight = probe_.geometry.cellHeight;
  }
  probe_.geometry = geometry;
  RemovePicture();
  screen_.Resize(geometry.columns, geometry.rows);
  tooSmall_ = geometry.columns < kTextColumns || geometry.rows < kTextRows;
  shown_.Forget();
}

void TerminalPresenter::Suspend(const Display& display) {
  ReportMouse(false);
  RemovePicture();
  screen_.Suspend();
  StopLikeTheShellAsks();
  TakeNewSize();
  Show(display);
}

void TerminalPresenter::EndOnSignals(const CaughtSignals& caught) {
  if (caught.hangUp) End(ExitStatus::kHangUp);
  if (caught.terminate) End(ExitStatus::kTerminated);
  if (caught.interrupt) End(ExitStatus::kInterrupted);
}

void TerminalPresenter::HandleSignals(const Display& display) {
  const CaughtSignals caught = TakeSignals();
  EndOnSignals(caught);
  if (ended_) return;
  if (caught.stop) {
    Suspend(display);
  } else if (caught.resumed || caught.resize) {
    if (caught.resumed) screen_.RestoreModes();  // the shell may have changed them while stopped
    TakeNewSize();
    Show(display);
  }
}

bool TerminalPresenter::Poll(int timeoutMs, const Display& display) {
  if (ended_) return false;
  if (SignalsPending()) {
    HandleSignals(display);
    if (ended_) return false;
    timeoutMs = 0;
  }
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalDescriptor(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeoutMs);
  if (ready < 0 && errno != EINTR) End(ExitStatus::kInputEnded);
  if (ready <= 0) return !ended_;
  if (watched[1].revents & POLLIN) HandleSignals(display);
  if (!ended_ && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      AppendTypedAhead(typed_, std::string_view(bytes, std::size_t(count)), busy_);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      End(ExitStatus::kInputEnded);  // the terminal has closed
    }
  }
  return !ended_;
}

std::optional<Key> TerminalPresenter::NextTypedKey(bool complete, const Display& display) {
  while (!ended_) {
    std::size_t used = 0;
    const std::optional<TerminalInput> input = DecodeInput(typed_, complete, &used);
    if (!input) return std::nullopt;
    typed_.erase(0, used);
    switch (input->kind) {
      case TerminalInput::Kind::kKey:
        return input->key;
      case TerminalInput::Kind::kInterrupt:
        End(ExitStatus::kInterrupted);  // Ctrl-C ends the program, as Ctrl-Break did
        break;
      case TerminalInput::Kind::kSuspend:
        Suspend(display);
        break;
      case TerminalInput::Kind::kAnswer:
        break;  // a query's answer that came late
      case TerminalInput::Kind::kPointer:
        if (const std::optional<Key> pointer = PointerOnFrame(input->key)) return pointer;
        break;
    }
  }
  return std::nullopt;
}

std::optional<Key> TerminalPresenter::WaitKey(const Display& display) {
  // What is already typed comes first: while keys wait, frames are not shown, never a key lost.
  if (!Poll(0, display)) return std::nullopt;
  for (;;) {
    EndNotice();
    if (tooSmall_) {
      Show(display);
      if (typed_.find('\x03') != std::string::npos) End(ExitStatus::kInterrupted);
      if (!Poll(NoticeWait(), display)) return std::nullopt;
      continue;
    }
    if (const std::optional<Key> key = NextTypedKey(false, display)) return key;
    if (ended_) return std::nullopt;
    if (!typed_.empty()) {
      // The start of a sequence: its rest comes at once, or it was the Esc key alone.
      const std::size_t before = typed_.size();
      if (!Poll(kEscapeDelayMs, display)) return std::nullopt;
      if (tooSmall_) continue;  // made too small meanwhile: the keys wait until it is not
      if (typed_.size() == before) {
        if (const std::optional<Key> key = NextTypedKey(true, display)) return key;
        if (ended_) return std::nullopt;
      }
      continue;
    }
    Show(display);
    if (!Poll(NoticeWait(), display)) return std::nullopt;
  }
}

void TerminalPresenter::Sleep(int ms, const Display& display) {
  // With keys already typed the pause draws nothing (each crosshair step pauses 1 ms), unless
  // it goes on long enough to be seen.
  const BusyPause pause(busy_, ms);  // a key beyond the buffer's 15 is dropped meanwhile
  if (!Poll(0, display)) return;
  bool shown = typed_.empty();
  if (shown) Show(display);
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::milliseconds(ms > 0 ? ms : 0);
  const Clock::time_point showAt = start + std::chrono::milliseconds(kLongPauseMs);
  while (!ended_) {
    if (!shown && Clock::now() >= showAt) {
      Show(display);
      shown = true;
    }
    const int left = MsUntil(deadline);
    if (left == 0) return;
    if (!Poll(shown ? left : std::min(left, MsUntil(showAt)), display)) return;
    // Keys typed now wait for the program, but Ctrl-C ends it at once.
    if (typed_.find('\x03') != std::string::npos) End(ExitStatus::kInterrupted);
  }
}

void TerminalPresenter::StartTone(int hz) {
  if (sound_) {
    tone_.Start(hz);
  } else {
    WriteToTerminal("\a");
  }
}

void TerminalPresenter::StopTone() {
  if (sound_) tone_.Stop();
}

void TerminalPresenter::Show(const Display& display) {
  if (ended_) return;
  if (!shown_.Changed(display)) return;
  if (tooSmall_) {
    ReportMouse(false);
    RemovePicture();
    screen_.DrawNotice();
    screen_.Refresh();
  } else if (display.graphicsMode) {
    ShowGraphics(display);
  } else {
    ShowText(display);
  }
  shown_.Record(display);
}

void TerminalPresenter::ShowText(const Display& display) {
  ReportMouse(false);
  RemovePicture();
  lastText_ = display.cells;
  screen_.DrawText(display);
  if (!screen_.Refresh()) EndAfterFailedWrite();
}

void TerminalPresenter::ReportMouse(bool on) {
  // Pixels where the terminal said it knows them and they can be placed on the frame: over a
  // picture, or over symbols in cells of a known size.
  const bool pixels = on && probe_.answers.pixelMouse &&
                      (probe_.plan.graphics != Graphics::kSymbols || probe_.geometry.cellWidth > 0);
  std::string modes;
  if (mousePixels_ && !pixels) modes += "\x1b[?1016l";
  if (on != mouseReported_) modes += on ? "\x1b[?1002h\x1b[?1006h" : "\x1b[?1006l\x1b[?1002l";
  // After 1006, which would otherwise choose cells again.
  if (pixels && !mousePixels_) modes += "\x1b[?1016h";
  mouseReported_ = on;
  mousePixels_ = pixels;
  if (!modes.empty()) WriteToTerminal(modes);
}

// The cell or pixel reported, on the frame where the plot is shown: the picture from the
// top-left cell, or the symbols over every row but the last.
std::optional<Key> TerminalPresenter::PointerOnFrame(const Key& reported) const {
  if (!shown_.GraphicsMode() || tooSmall_ || !mouseReported_) return std::nullopt;
  const TerminalGeometry& geometry = probe_.geometry;
  if (!pictureShown_) {
    if (mousePixels_)
      return PointerAtPixel(reported.x, reported.y, screen_.Columns() * geometry.cellWidth,
                            (screen_.Rows() - 1) * geometry.cellHeight);
    return PointerAtCell(reported.x, reported.y, screen_.Columns(), screen_.Rows() - 1);
  }
  const PictureArea& area = pictureArea_;
  if (mousePixels_) return PointerAtPixel(reported.x, reported.y, area.pixelWidth, area.pixelHeight);
  const double columns = geometry.cellWidth > 0 ? double(area.pixelWidth) / geometry.cellWidth : area.columns;
  const double rows = geometry.cellHeight > 0 ? double(area.pixelHeight) / geometry.cellHeight : area.rows;
  return PointerAtCell(reported.x, reported.y, columns, rows);
}

void TerminalPresenter::ShowGraphics(const Display& display) {
  ReportMouse(true);
  if (probe_.plan.graphics != Graphics::kSymbols) {
    graphics_.width = kGraphicsWidth;
    graphics_.height = kGraphicsHeight;
    graphics_.pixels = display.pixels;
    const IndexedImage& frame = graphics_;
    const PictureArea area = FitPicture(probe_.geometry, probe_.limit);
    std::string error;
    const std::optional<PlotBox> panel = display.plot.drawn ? std::optional(display.plot.readoutPanel) : std::nullopt;
    // kitty at one pixel a pixel over whole cells: only the cells that changed, as pictures.
    // kitty and sixel at one pixel a pixel over whole cells: only the cells that changed.
    const int cellWidth = probe_.geometry.cellWidth, cellHeight = probe_.geometry.cellHeight;
    const bool direct = !probe_.plan.throughTmux && area.pixelWidth <= frame.width;
    const bool kitty = direct && probe_.plan.graphics == Graphics::kKitty && KittyPatches::Fits(area, cellWidth, cellHeight);
    const bool sixel = direct && probe_.plan.graphics == Graphics::kSixel && SixelPatches::Fits(area, cellWidth, cellHeight);
    bool written = false;
    if (kitty) {
      written = kittyPatches_.Write(ShrunkToArea(frame, area, panel, &shrunk_), area, cellWidth, cellHeight, &frame_,
                                    &error);
    } else if (sixel) {
      written = sixelPatches_.Write(ShrunkToArea(frame, area, panel, &shrunk_), cellWidth, cellHeight, &frame_, &error);
    } else {
      written = PictureFrame(frame, probe_.plan, area, &frame_, &error, panel);
    }
    if (written) {
      // Below its own size the readout may be hard to read: its values stand under the picture.
      const bool smaller = area.pixelWidth < kGraphicsWidth;
      if (!pictureShown_ || smaller) {
        screen_.DrawUnderPicture(smaller ? area.rows : -1, ReadoutValues(display.plot));
        screen_.Refresh();
      }
      pictureShown_ = WriteToTerminal(frame_);
      pictureArea_ = area;
      return;
    }
    probe_.plan.graphics = Graphics::kSymbols;  // the picture cannot be made: symbols will do
    ReportMouse(true);  // in cells again where the symbols' pixels are not known
  }
  // The last row stays free, as under a picture.
  const int columns = screen_.Columns();
  const int rows = screen_.Rows() - 1;
  const CellCharacters characters =
      CellCharactersOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  screen_.DrawSymbols(DrawCellPlot(display.plot, columns, rows, characters), columns, rows);
  if (!screen_.Refresh()) EndAfterFailedWrite();
}

void TerminalPresenter::RemovePicture() {
  if (!pictureShown_) return;
  pictureShown_ = false;
  const std::string removal = traccia::RemovePicture(probe_.plan) + kittyPatches_.Forget();
  sixelPatches_.Forget();
  if (!removal.empty()) WriteToTerminal(removal);
  screen_.RepaintAll();  // over sixel and iTerm2 pixels, which only new cells cover
}

bool TerminalPresenter::EndedMeanwhile() {
  if (ended_ || finished_) return ended_;
  // Keys typed meanwhile stay for the dialogue; a resize redraws the last text screen.
  Display shown;
  shown.cells = lastText_;
  if (Poll(0, shown) && typed_.find('\x03') != std::string::npos) End(ExitStatus::kInterrupted);
  return ended_;
}

void TerminalPresenter::ReleaseNow() {
  if (finished_) return;
  finished_ = true;
  writer_.LimitWaiting(0);
  screen_.Close();
  ReleaseTerminalSignals();
}

bool TerminalPresenter::Finish(const Display& display, std::string* error) {
  if (finished_) return true;
  finished_ = true;
  StopTone();
  // Ended by a signal or the terminal's end, the program goes at once: a terminal that has
  // stopped reading gets what it takes within a moment, and its modes back in any case.
  if (ended_) writer_.LimitWaiting(kLastWordsMs);
  const bool terminalGone = ended_ && (endStatus_ == ExitStatus::kHangUp || endStatus_ == ExitStatus::kInputEnded);
  if (!terminalGone) {
    ReportMouse(false);
    RemovePicture();
  }
  screen_.Close();
  GiveBackTmuxPassthrough(&probe_.tmux);
  ReleaseTerminalSignals();
  // Once a signal has ended it, what stays is what the user saw then, not what came after.
  const bool graphics = ended_ ? shown_.GraphicsMode() : display.graphicsMode;
  if (terminalGone || graphics) return true;
  // The last text screen stays, as it did on the PC, with the cursor below it.
  const TextCells& shown = ended_ ? lastText_ : display.cells;
  const std::string last = screen_.HasAlternateScreen() ? PrintedScreen(shown, screen_.PrintDepth()) : "\r\n";
  if (writer_.Write(last) || ended_) return true;
  *error = "cannot write the last screen to the terminal";
  return false;
}

Presenter* OpenTerminalPresenter(const std::string& graphics, std::string* error) {
  std::optional<Graphics> forced;
  if (!graphics.empty()) {
    forced = GraphicsNamed(graphics);
    if (!forced) {
      *error = "unknown graphics '" + graphics + "'";
      return nullptr;
    }
  }
  // Before anything is asked of it: a terminal that cannot show the screen gets nothing written.
  TerminalDescription terminal;
  if (!DescribeTerminal(&terminal, error)) return nullptr;
  // Caught before the start-up probe changes the terminal's modes, so that no signal can end
  // the program with them changed.
  if (!CatchTerminalSignals()) {
    *error = "cannot watch the terminal's signals: no pipe";
    return nullptr;
  }
  auto* presenter = new TerminalPresenter(terminal, ProbeTerminal(forced));
  presenter->Open();
  return presenter;
}

}  // namespace traccia
