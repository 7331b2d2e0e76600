// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include "machine/keyboard_buffer.h"
#include "presenters/terminal/key_decoder.h"
#include "presenters/terminal/picture_writer.h"
#include "presenters/terminal/signal_pipe.h"
#include "presenters/terminal/type_ahead.h"

namespace traccia {

namespace {

using Clock = std::chrono::steady_clock;

// A pause this long shows the screen even while keys wait: the message of a failed sample.
constexpr int kLongPauseMs = 50;
// How long the last writes may wait for a terminal that takes nothing, once a signal has come.
constexpr int kLastWordsMs = 300;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

CellLook CellLookOfEnvironment(const TerminalDescription& terminal, const std::string& graphics) {
  CellLook look;
  look.depths = ChooseColorDepths(terminal.colors, terminal.rgb, Variable("COLORTERM"), Variable("NO_COLOR"));
  look.characters = CellCharactersFor(graphics, std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  look.colors = CellColorsOf(std::getenv("NO_COLOR"));
  return look;
}

int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : int(left);
}

}  // namespace

TerminalPresenter::TerminalPresenter(const TerminalDescription& terminal, const TerminalProbe& probe,
                                     const std::string& graphics)
    : probe_(probe),
      view_(terminal, probe, &tty_, CellLookOfEnvironment(terminal, graphics), PictureWritersFor(probe.plan)),
      typed_(probe.typedAhead) {}

TerminalPresenter::~TerminalPresenter() {
  if (finished_) return;
  view_.TakeAway();
  view_.Close();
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
  TakeNewSize();
  // The user may know better than the answers: the protocol is used, and the doubt said.
  if (probe_.forcedMissing) {
    view_.Notice(std::string("Il terminale non dice di avere la grafica ") + ProtocolName(probe_.plan.protocol) +
                 ": la uso lo stesso.");
  }
}

void TerminalPresenter::EndNotice() {
  if (!view_.EndNotice()) End(ExitStatus::kInputEnded);
}

void TerminalPresenter::End(ExitStatus status) {
  if (ended_) return;
  ended_ = true;
  endStatus_ = status;
}

bool TerminalPresenter::WriteToTerminal(const std::string& bytes) {
  if (tty_.Write(bytes)) return true;
  EndAfterFailedWrite();
  return false;
}

void TerminalPresenter::EndAfterFailedWrite() {
  if (PeekSignals().Ending()) {
    EndOnSignals(TakeSignals());
  } else if (!tty_.Writer().Limited()) {
    End(ExitStatus::kInputEnded);  // the terminal has gone
  }
}

void TerminalPresenter::TakeNewSize() { view_.Resize(WindowGeometry()); }

void TerminalPresenter::Suspend(const Display& display) {
  if (!view_.TakeAway()) EndAfterFailedWrite();
  view_.Close();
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
    if (caught.resumed) view_.RestoreModes();  // the shell may have changed them while stopped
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
        if (const std::optional<Key> pointer = view_.PointerOnFrame(input->key)) return pointer;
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
    if (view_.TooSmall()) {
      Show(display);
      if (typed_.find('\x03') != std::string::npos) End(ExitStatus::kInterrupted);
      if (!Poll(view_.NoticeWait(), display)) return std::nullopt;
      continue;
    }
    if (const std::optional<Key> key = NextTypedKey(false, display)) return key;
    if (ended_) return std::nullopt;
    if (!typed_.empty()) {
      // The start of a sequence: its rest comes at once, or it was the Esc key alone.
      const std::size_t before = typed_.size();
      if (!Poll(kEscapeDelayMs, display)) return std::nullopt;
      if (view_.TooSmall()) continue;  // made too small meanwhile: the keys wait until it is not
      if (typed_.size() == before) {
        if (const std::optional<Key> key = NextTypedKey(true, display)) return key;
        if (ended_) return std::nullopt;
      }
      continue;
    }
    Show(display);
    if (!Poll(view_.NoticeWait(), display)) return std::nullopt;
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
  if (!ended_ && !view_.Show(display)) EndAfterFailedWrite();
}

bool TerminalPresenter::EndedMeanwhile() {
  if (ended_ || finished_) return ended_;
  // Keys typed meanwhile stay for the dialogue; a resize redraws the last text screen.
  Display shown;
  shown.cells = view_.LastText();
  if (Poll(0, shown) && typed_.find('\x03') != std::string::npos) End(ExitStatus::kInterrupted);
  return ended_;
}

std::optional<Key> TerminalPresenter::TypedMeanwhile() {
  if (ended_ || finished_) return std::nullopt;
  // As EndedMeanwhile: without waiting, a resize or suspension redrawing the last text screen.
  Display shown;
  shown.cells = view_.LastText();
  if (!Poll(0, shown)) return std::nullopt;
  std::optional<Key> key = NextTypedKey(false, shown);
  if (!key && !ended_ && !typed_.empty()) {
    // The start of a sequence, or the Esc key alone once nothing more has come for a while.
    const Clock::time_point now = Clock::now();
    if (typed_ != typedBefore_) {
      typedBefore_ = typed_;
      typedSince_ = now;
      return std::nullopt;
    }
    if (now - typedSince_ < std::chrono::milliseconds(kEscapeDelayMs)) return std::nullopt;
    key = NextTypedKey(true, shown);
  }
  typedBefore_.clear();  // what comes next is timed afresh
  return key;
}

void TerminalPresenter::ReleaseNow() {
  if (finished_) return;
  finished_ = true;
  tty_.Writer().LimitWaiting(0);
  view_.Close();
  ReleaseTerminalSignals();
}

bool TerminalPresenter::Finish(const Display& display, std::string* error) {
  if (finished_) return true;
  finished_ = true;
  StopTone();
  // Ended by a signal or the terminal's end, the program goes at once: a terminal that has
  // stopped reading gets what it takes within a moment, and its modes back in any case.
  if (ended_) tty_.Writer().LimitWaiting(kLastWordsMs);
  const bool terminalGone = ended_ && (endStatus_ == ExitStatus::kHangUp || endStatus_ == ExitStatus::kInputEnded);
  if (!terminalGone && !view_.TakeAway()) EndAfterFailedWrite();
  view_.Close();
  GiveBackTmuxPassthrough(&probe_.tmux);
  ReleaseTerminalSignals();
  if (terminalGone) return true;
  // The last text screen stays, as it did on the PC, with the cursor below it.
  const std::optional<std::string> last = view_.LastScreen(display, ended_);
  if (!last || tty_.Write(*last) || ended_) return true;
  *error = "cannot write the last screen to the terminal";
  return false;
}

Presenter* OpenTerminalPresenter(const std::string& graphics, std::string* error) {
  std::optional<PictureProtocol> forced;
  if (!graphics.empty()) {
    forced = ProtocolNamed(graphics);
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
  auto* presenter = new TerminalPresenter(terminal, ProbeTerminal(forced), graphics);
  presenter->Open();
  return presenter;
}

}  // namespace traccia
