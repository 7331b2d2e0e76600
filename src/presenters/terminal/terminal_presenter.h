// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "devices/presenter.h"
#include "devices/shown_display.h"
#include "presenters/terminal/key_decoder.h"
#include "presenters/terminal/kitty_patches.h"
#include "presenters/terminal/sixel_patches.h"
#include "presenters/terminal/picture_area.h"
#include "presenters/terminal/terminal_description.h"
#include "presenters/terminal/signal_pipe.h"
#include "presenters/terminal/terminal_probe.h"
#include "presenters/terminal/terminal_writer.h"
#include "presenters/terminal/text_screen.h"
#include "presenters/sdl_speaker/sdl_speaker.h"

namespace traccia {

// The program in a real terminal: the text screen in its cells through ncurses, the plot as a
// picture (kitty, iTerm2, sixel) or in symbols, keys read raw and decoded, the tone on the
// sound device or the bell. Signals and the terminal going away end it with the terminal
// restored.
class TerminalPresenter : public Presenter {
 public:
  TerminalPresenter(const TerminalDescription& terminal, const TerminalProbe& probe);
  ~TerminalPresenter() override;

  void Open();

  std::optional<Key> WaitKey(const Display& display) override;
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override;
  void StopTone() override;
  bool Finish(const Display& display, std::string* error) override;
  void ReleaseNow() override;
  bool EndedMeanwhile() override;
  ExitStatus InputEndStatus() const override { return endStatus_; }
  bool ShowsPixels() const override { return probe_.plan.graphics != Graphics::kSymbols; }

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

  // The notice of a forced protocol the terminal did not claim, on the last row for a while.
  static constexpr int kNoticeMs = 2000;
  int NoticeWait() const;  // how long a wait for input may last, -1 without end
  void EndNotice();        // takes it away once its time is up
  void Show(const Display& display);
  void ShowText(const Display& display);
  void ShowGraphics(const Display& display);
  void RemovePicture();
  // Mouse reports (the left button, SGR 1006, in pixels with 1016 where the terminal knows
  // it) are asked for at the plot alone, and stopped when it ends, and before the terminal is
  // given back on every way out.
  void ReportMouse(bool on);
  std::optional<Key> PointerOnFrame(const Key& reported) const;
  bool WriteToTerminal(const std::string& bytes);
  // After a write that did not get through: a signal ended it, or the terminal has gone.
  void EndAfterFailedWrite();

  TerminalDescription terminal_;
  TerminalProbe probe_;
  TerminalWriter writer_;  // before the screen, which writes through it to its end
  TextScreen screen_;
  KittyPatches kittyPatches_;
  SixelPatches sixelPatches_;
  SdlSpeaker tone_;
  bool sound_ = false;
  std::string typed_;  // bytes read and not yet decoded
  bool busy_ = false;  // in a pause that keeps the program busy (devices/keyboard_buffer.h)
  bool ended_ = false;
  ExitStatus endStatus_ = ExitStatus::kInputEnded;
  bool tooSmall_ = false;
  ShownDisplay shown_;
  bool pictureShown_ = false;
  bool mouseReported_ = false;
  bool mousePixels_ = false;  // 1016 on: the reports are pixels
  PictureArea pictureArea_;  // where the picture shown is
  TextCells lastText_{};  // the cells of the last text screen shown
  std::string frame_;  // the last picture write, kept to reuse its memory
  // The display's pixels as a picture, and shrunk to the area, kept to reuse their memory: a
  // fresh 300 KB at each crosshair step would be fresh pages too once the allocator maps them.
  IndexedImage graphics_;
  IndexedImage shrunk_;
  std::string writeFailure_;
  bool finished_ = false;
  std::optional<std::chrono::steady_clock::time_point> noticeUntil_;
};

// The module's entry: the terminal on standard input and output, or nullptr with the reason.
// graphics: "" to detect the pictures, else the name of those to use.
Presenter* OpenTerminalPresenter(const std::string& graphics, std::string* error);

}  // namespace traccia
