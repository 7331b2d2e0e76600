// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

#include "machine/presenter.h"
#include "presenters/text/text_lines.h"

namespace traccia {

// --display=text: the program as plain lines on standard output (text_lines.h), keys read from
// standard input as the terminal presenter reads them. A terminal on standard input is put in
// raw mode, without echo, for the run only (given back at the end, on Ctrl-C and on a signal
// that ends the program); a pipe is read as it is. There is no sound device: a beep is the word
// the lines give it, and other tones are silent.
class TextPresenter : public Presenter {
 public:
  TextPresenter();
  ~TextPresenter() override;
  TextPresenter(const TextPresenter&) = delete;
  TextPresenter& operator=(const TextPresenter&) = delete;

  std::optional<Key> WaitKey(const Display& display) override;
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override;
  void StopTone() override {}
  bool Finish(const Display& display, std::string* error) override;
  void ReleaseNow() override;
  ExitStatus InputEndStatus() const override { return endStatus_; }
  bool ShowsPixels() const override { return false; }

 private:
  void Write(const std::string& text);
  // More bytes of standard input within ms milliseconds (-1: as long as it takes); false at its
  // end or past ms.
  // Reads what has come within ms (-1: however long); while busy, beyond the 15 keys waiting
  // a key is dropped. False when nothing came.
  bool ReadMore(int ms, bool busy = false);

  TextLines lines_;
  std::string pending_;  // bytes read and not yet decoded
  bool inputEnded_ = false;
  bool writeFailed_ = false;
  ExitStatus endStatus_ = ExitStatus::kInputEnded;
};

}  // namespace traccia
