// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "machine/presenter.h"

namespace traccia {

// A presenter whose memory running out (a picture as large as a terminal claims, under a memory
// limit) is a fatal fault like any other: at the first std::bad_alloc the presenter is finished
// at once (a terminal given back: its modes, mouse and alternate screen), input ends, and Finish
// gives "out of memory" with kNoScreen as the end status. Header-only and built into each
// presenter module, so that the exception is caught by the runtime that threw it: a module and
// the program each carry their own, and one cannot unwind through the other.
class GuardedPresenter : public Presenter {
 public:
  explicit GuardedPresenter(std::unique_ptr<Presenter> inner) : inner_(std::move(inner)) {}

  std::optional<Key> WaitKey(const Display& display) override {
    std::optional<Key> key;
    Guard(display, [&] { key = inner_->WaitKey(display); });
    return key;
  }
  void Sleep(int ms, const Display& display) override {
    Guard(display, [&] { inner_->Sleep(ms, display); });
  }
  void StartTone(int hz) override {
    if (!failed_) inner_->StartTone(hz);
  }
  void StopTone() override {
    if (!failed_) inner_->StopTone();
  }
  bool Finish(const Display& display, std::string* error) override {
    if (failed_) {
      *error = "out of memory";
      return false;
    }
    bool finished = false;
    Guard(display, [&] { finished = inner_->Finish(display, error); });
    if (failed_) *error = "out of memory";
    return finished && !failed_;
  }
  void ReleaseNow() override {
    if (!failed_) inner_->ReleaseNow();
  }
  bool EndedMeanwhile() override { return failed_ || inner_->EndedMeanwhile(); }
  std::optional<Key> TypedMeanwhile() override {
    if (failed_) return std::nullopt;
    std::optional<Key> key;
    try {
      key = inner_->TypedMeanwhile();
    } catch (const std::bad_alloc&) {
      Fail(nullptr);
    }
    return key;
  }
  void TakeKeysAlsoFrom(std::function<std::optional<Key>()> source) override {
    inner_->TakeKeysAlsoFrom(std::move(source));
  }
  ExitStatus InputEndStatus() const override { return failed_ ? ExitStatus::kNoScreen : inner_->InputEndStatus(); }
  bool ShowsPixels() const override { return inner_->ShowsPixels(); }

  Presenter& Inner() { return *inner_; }

 private:
  template <typename Call>
  void Guard(const Display& display, Call call) {
    if (failed_) return;
    try {
      call();
    } catch (const std::bad_alloc&) {
      Fail(&display);
    }
  }
  // What the unwinding freed is enough to give the screen back; should even that run out,
  // the presenter is released without waiting.
  void Fail(const Display* display) {
    failed_ = true;
    try {
      std::string ignored;
      if (display != nullptr) {
        inner_->Finish(*display, &ignored);
      } else {
        inner_->ReleaseNow();
      }
    } catch (const std::bad_alloc&) {
      inner_->ReleaseNow();
    }
  }

  std::unique_ptr<Presenter> inner_;
  bool failed_ = false;
};

}  // namespace traccia
