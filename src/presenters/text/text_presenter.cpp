// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/text/text_presenter.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "files/write_all.h"
#include "machine/keyboard_buffer.h"
#include "presenters/terminal/key_decoder.h"
#include "presenters/terminal/type_ahead.h"

namespace traccia {

namespace {

// The modes standard input had before the run, given back by the presenter and, should a
// signal end the program, by the handler.
termios savedModes;
bool modesChanged = false;

void GiveBackModes() {
  if (modesChanged) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  modesChanged = false;
}

// The beep of the crosshair's ends (and of its up and down keys); the plot's other tones, those
// of --sonify, have no line.
constexpr int kBeepHz = 220;

// Ctrl-C comes as a key, but a SIGINT may still be sent, and a reader of the lines that has gone
// sends SIGPIPE.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE};

void EndOnSignal(int signal) {
  GiveBackModes();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// Keys one by one, without echo: the lines show the answer. Ctrl-C comes as a key, so that the
// modes are given back before the program ends; output is left as it is (its line ends).
void TakeKeysRaw() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedModes) != 0) return;
  termios raw = savedModes;
  raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~tcflag_t(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  for (int signal : kEndingSignals) ::signal(signal, EndOnSignal);
  modesChanged = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

void SleepMs(int ms) {
  timespec left{ms / 1000, long(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

TextPresenter::TextPresenter() { TakeKeysRaw(); }

TextPresenter::~TextPresenter() { GiveBackModes(); }

void TextPresenter::Write(const std::string& text) {
  if (text.empty() || writeFailed_) return;
  writeFailed_ = !WriteAll(STDOUT_FILENO, text);
}

bool TextPresenter::ReadMore(int ms, bool busy) {
  pollfd watched{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&watched, 1, ms);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return false;
  char bytes[256];
  ssize_t count = 0;
  do {
    count = read(STDIN_FILENO, bytes, sizeof bytes);
  } while (count < 0 && errno == EINTR);
  if (count <= 0) {
    inputEnded_ = true;
    return false;
  }
  AppendTypedAhead(pending_, std::string_view(bytes, std::size_t(count)), busy);
  return true;
}

std::optional<Key> TextPresenter::WaitKey(const Display& display) {
  Write(lines_.Show(display));
  while (true) {
    std::size_t used = 0;
    std::optional<TerminalInput> input = DecodeInput(pending_, inputEnded_, &used);
    if (used == 0) {  // nothing whole yet
      if (pending_.empty() || inputEnded_) {
        if (inputEnded_) return std::nullopt;
        ReadMore(-1);
        continue;
      }
      if (ReadMore(kEscapeDelayMs) || inputEnded_) continue;
      input = DecodeInput(pending_, true, &used);  // the rest of a sequence did not come: a lone Esc
      if (used == 0) used = pending_.size();
    }
    pending_.erase(0, used);
    if (!input) continue;  // bytes that mean no key
    switch (input->kind) {
      case TerminalInput::Kind::kKey:
        return input->key;
      case TerminalInput::Kind::kInterrupt:
        endStatus_ = ExitStatus::kInterrupted;
        inputEnded_ = true;
        pending_.clear();
        return std::nullopt;
      default:  // Ctrl-Z, a late answer, the mouse: nothing the lines answer
        break;
    }
  }
}

void TextPresenter::Sleep(int ms, const Display& display) {
  Write(lines_.Show(display));
  if (ms <= 0) return;
  // Keys typed meanwhile are read as they come, so that at most 15 wait while a beep or a
  // message keeps the program busy, as the terminal's do.
  bool busy = false;
  const BusyPause pause(busy, ms);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!inputEnded_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    ReadMore(int(left.count()), busy);
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  if (left.count() > 0) SleepMs(int(left.count()));
}

void TextPresenter::StartTone(int hz) {
  if (hz == kBeepHz) Write(lines_.Beep());
}

bool TextPresenter::Finish(const Display& display, std::string* error) {
  Write(lines_.Show(display));
  Write(lines_.Close());
  GiveBackModes();
  if (!writeFailed_) return true;
  *error = "cannot write the lines to standard output";
  return false;
}

void TextPresenter::ReleaseNow() { GiveBackModes(); }

}  // namespace traccia
