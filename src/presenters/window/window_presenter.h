// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/keyboard_buffer.h"
#include "machine/presenter.h"
#include "machine/shown_display.h"
#include "presenters/sdl_speaker/sdl_speaker.h"

namespace traccia {

// What the window is asked to be: see the module's entry (presenters/module_entry/module_entry.h).
struct WindowOptions {
  int scale = 0;          // the starting whole scale, 0 for the largest that fits
  bool plotOnly = false;  // shown only while graphics mode is on
  void* context = nullptr;  // what the two calls are given
  void (*releaseBeforeLostScreen)(void* context) = nullptr;
  bool (*endedElsewhere)(void* context) = nullptr;
};

// The DOS screen in one SDL window: the display through a streaming texture, redrawn when it
// changes, when the cursor blinks and when the window is exposed or resized; keys from the
// window; the beep through SDL's audio.
class WindowPresenter : public Presenter {
 public:
  explicit WindowPresenter(const WindowOptions& options) : options_(options) {}
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;
  ~WindowPresenter() override;

  // False, with SDL's reason, when there is no screen to open.
  bool Open(std::string* error);

  std::optional<Key> WaitKey(const Display& display) override;
  void Sleep(int ms, const Display& display) override;
  void StartTone(int hz) override { tone_.Start(hz); }
  void StopTone() override { tone_.Stop(); }
  bool Finish(const Display& display, std::string* error) override;
  ExitStatus InputEndStatus() const override { return ExitStatus::kStopped; }  // the window was closed
  void TakeKeysAlsoFrom(std::function<std::optional<Key>()> source) override { keysElsewhere_ = std::move(source); }

  // Shows the display: the texture is updated only when the display or the cursor changed,
  // and the window presented only when something new is to be seen.
  void Show(const Display& display);
  std::string RendererName() const;  // SDL's, for the benchmark's report

 private:
  // Waits up to timeoutMs (-1: without end) for events and handles all that came.
  void HandleEvents(int timeoutMs);
  void TakeWaitingEvents();
  void Handle(const SDL_Event& event);
  void Point(int x, int y);  // the left button down or dragged at (x, y) of the window
  int BlinkTimeout(const Display& display) const;
  void UpdateTexture(const Display& display, bool cursorLit);
  void Present();
  void Close();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoStarted_ = false;
  SdlSpeaker tone_;

  KeyboardBuffer keys_;  // full at 15 keys while the program pauses
  std::function<std::optional<Key>()> keysElsewhere_;  // taken one at a time, in WaitKey alone
  bool closed_ = false;
  bool hidden_ = false;
  std::vector<uint8_t> shown_;  // the colour indexes the texture holds
  bool textureValid_ = false;   // it holds shown_, the display as shownDisplay_ last saw it
  bool needsPresent_ = true;
  ShownDisplay shownDisplay_;
  bool shownCursor_ = false;
};

}  // namespace traccia
