// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "machine/presenter.h"
#include "presenters/sdl_speaker/sdl_speaker.h"
#include "presenters/terminal/signal_pipe.h"
#include "presenters/terminal/terminal_description.h"
#include "presenters/terminal/terminal_probe.h"
#include "presenters/terminal/terminal_view.h"
#include "presenters/terminal/tty_output.h"

namespace traccia {

// The program in a real terminal: keys read raw and decoded, signals and the terminal's size
// taken in its own loop, what is shown left to the terminal's view (the text screen in its
// cells, the plot as a picture or in symbols), the tone on the sound device or the bell.
// Signals and the terminal going away end it with the terminal restored.
class TerminalPresenter : public Presenter {
 public:
  // graphics: the pictures asked for by name, "" for those detected; "ascii" draws the plot's
  // symbols in ASCII. The environment (NO_COLOR, the locale) is read here, once.
  TerminalPresenter(const TerminalDescription& terminal, const TerminalProbe& probe, const std::string& graphics);
  ~TerminalPresenter() override;

  void Open();

  std::optional<Key> WaitKey(const Display& display) override;
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override;
  void StopTone() override;
  bool Finish(const Display& display, std::string* error) override;
  void ReleaseNow() override;
  bool EndedMeanwhile() override;
  std::optional<Key> TypedMeanwhile() override;
  ExitStatus InputEndStatus() const override { return endStatus_; }
  bool ShowsPixels() const override { return view_.ShowsPixels(); }

 private:
  // Reads what the terminal has sent, waiting at most timeoutMs (-1: until something comes),
  // and handles the signals that came meanwhile. False once the program must end.
  bool Poll(int timeoutMs, const Display& display);
  void HandleSignals(const Display& display);
  void EndOnSignals(const CaughtSignals& caught);
  void End(ExitStatus status);
  void Suspend(const Display& display);
  void TakeNewSize();
  // The next key typed, once it is complete; may end the program (Ctrl-C) or suspend it.
  std::optional<Key> NextTypedKey(bool complete, const Display& display);

  void EndNotice();  // takes the view's notice away once its time is up
  void Show(const Display& display);
  bool WriteToTerminal(const std::string& bytes);
  // After a write that did not get through: a signal ended it, or the terminal has gone.
  void EndAfterFailedWrite();

  TerminalProbe probe_;
  TtyOutput tty_;  // before the view, which writes through it to its end
  TerminalView view_;
  SdlSpeaker tone_;
  bool sound_ = false;
  std::string typed_;  // bytes read and not yet decoded
  // While another presenter has the keys: since when typed_ has stayed as it is, so that a
  // lone Esc is taken once the escape delay has passed without more.
  std::string typedBefore_;
  std::chrono::steady_clock::time_point typedSince_;
  bool busy_ = false;  // in a pause that keeps the program busy (machine/keyboard_buffer.h)
  bool ended_ = false;
  ExitStatus endStatus_ = ExitStatus::kInputEnded;
  bool finished_ = false;
};

// The module's entry: the terminal on standard input and output, or nullptr with the reason.
// graphics: "" to detect the pictures, else the name of those to use.
Presenter* OpenTerminalPresenter(const std::string& graphics, std::string* error);

}  // namespace traccia
