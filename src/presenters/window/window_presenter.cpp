// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/window/window_presenter.h"

#include <algorithm>

#include "presenters/window/changed_area.h"
#include "presenters/window/frame_geometry.h"
#include "presenters/window/lost_screen.h"
#include "presenters/sdl_speaker/quiet_sdl.h"
#include "presenters/window/sdl_video.h"
#include "presenters/window/window_frame.h"
#include "presenters/window/window_keys.h"

namespace traccia {

namespace {

// The key table is written in USB usage numbers, which are SDL's scancodes.
static_assert(SDL_SCANCODE_RETURN == usage::kEnter && SDL_SCANCODE_ESCAPE == usage::kEsc &&
              SDL_SCANCODE_BACKSPACE == usage::kBackspace && SDL_SCANCODE_TAB == usage::kTab &&
              SDL_SCANCODE_F1 == usage::kF1 && SDL_SCANCODE_F10 == usage::kF1 + 9 &&
              SDL_SCANCODE_INSERT == usage::kInsert && SDL_SCANCODE_HOME == usage::kHome &&
              SDL_SCANCODE_PAGEUP == usage::kPageUp && SDL_SCANCODE_DELETE == usage::kDelete &&
              SDL_SCANCODE_END == usage::kEnd && SDL_SCANCODE_PAGEDOWN == usage::kPageDown &&
              SDL_SCANCODE_RIGHT == usage::kRight && SDL_SCANCODE_LEFT == usage::kLeft &&
              SDL_SCANCODE_DOWN == usage::kDown && SDL_SCANCODE_UP == usage::kUp &&
              SDL_SCANCODE_KP_ENTER == usage::kKeypadEnter && SDL_SCANCODE_KP_1 == usage::kKeypad1 &&
              SDL_SCANCODE_KP_PERIOD == usage::kKeypadPoint);

// A pause this long shows the screen even while keys wait.
constexpr uint64_t kLongPauseMs = 50;
// How often a wait asks whether the program has been ended elsewhere.
constexpr int kElsewhereCheckMs = 50;
// How often keys from elsewhere are looked for: a held arrow's repeats.
constexpr int kKeysElsewhereCheckMs = 15;

bool Failed(std::string* error, const std::string& reason = SDL_GetError()) {
  *error = "cannot open the graphics screen: " + reason;
  return false;
}

}  // namespace

bool WindowPresenter::Open(std::string* error) {
  // Mesa, libwayland and ALSA write on standard error when they find no driver, server or card.
  QuietStandardError quiet;
  SilenceSdlLog();
  // The program's own handling of Ctrl+C and the other signals stays as it is.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  std::string reason;
  if (!StartSdlVideo(&reason)) return Failed(error, reason);
  videoStarted_ = true;
  SDL_Rect desktop{0, 0, kGraphicsWidth, kGraphicsHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const int scale = StartingScale(desktop.w, desktop.h, options_.scale);
  hidden_ = options_.plotOnly;  // the plot window of auto mode opens with the plot
  // Shown only once the renderer is made: an OpenGL renderer replaces the window it is given
  // with a new one, which would flash on the desktop and lose the keyboard focus.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow("traccia", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kGraphicsWidth * scale,
                             kGraphicsHeight * scale, flags);
  if (window_ == nullptr) return Failed(error);
  SDL_SetWindowMinimumSize(window_, kGraphicsWidth / 4, kGraphicsHeight / 4);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return Failed(error);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kGraphicsWidth,
                               kGraphicsHeight);
  if (texture_ == nullptr) return Failed(error);
  EndWhenTheScreenIsLost(options_.releaseBeforeLostScreen, options_.context);
  if (!hidden_) SDL_ShowWindow(window_);
  SDL_StartTextInput();
  tone_.Open();
  return true;
}

WindowPresenter::~WindowPresenter() { Close(); }

void WindowPresenter::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool WindowPresenter::Finish(const Display& display, std::string* error) {
  (void)display, (void)error;
  tone_.Stop();
  return true;
}

void WindowPresenter::UpdateTexture(const Display& display, bool cursorLit) {
  IndexedImage text;
  if (!display.graphicsMode) text = WindowFrame(display, cursorLit);
  const std::vector<uint8_t>& frame = display.graphicsMode ? display.pixels : text.pixels;
  // Only what changed goes to the texture: a crosshair move is a few small blocks.
  const FrameRect area = textureValid_ ? ChangedArea(shown_, frame, kGraphicsWidth, kGraphicsHeight)
                                       : FrameRect{0, 0, kGraphicsWidth, kGraphicsHeight};
  if (area.width > 0) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return;
    IndexesToArgb(&frame[std::size_t(area.y) * kGraphicsWidth + area.x], kGraphicsWidth, area.width, area.height,
                  pixels, pitch);
    SDL_UnlockTexture(texture_);
    shown_ = frame;
    needsPresent_ = true;
  }
  textureValid_ = true;
  shownDisplay_.Record(display);
  shownCursor_ = cursorLit;
}

void WindowPresenter::Present() {
  // The real pixels of the drawable, which a high-density screen has more of than the window's size.
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const FrameRect frame = PlaceFrame(width, height);
  SDL_SetTextureScaleMode(texture_, frame.width < kGraphicsWidth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  const SDL_Rect target{frame.x, frame.y, frame.width, frame.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  needsPresent_ = false;
}

void WindowPresenter::Show(const Display& display) {
  if (options_.plotOnly && hidden_ != !display.graphicsMode) {
    hidden_ = !display.graphicsMode;
    if (hidden_) {
      SDL_HideWindow(window_);
      return;
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    needsPresent_ = true;
  }
  if (hidden_) return;
  const bool cursorLit = !display.graphicsMode && CursorLit(SDL_GetTicks64());
  if (!textureValid_ || shownDisplay_.Changed(display) || cursorLit != shownCursor_) {
    UpdateTexture(display, cursorLit);
  }
  if (needsPresent_) Present();
}

std::string WindowPresenter::RendererName() const {
  SDL_RendererInfo info{};
  return renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "no";
}

int WindowPresenter::BlinkTimeout(const Display& display) const {
  if (display.graphicsMode || hidden_) return -1;
  return MsUntilBlink(SDL_GetTicks64());
}

void WindowPresenter::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          needsPresent_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      textureValid_ = false;
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        needsPresent_ = true;
      } else if (const std::optional<Key> key =
                     KeyForUsage(event.key.keysym.scancode, (event.key.keysym.mod & KMOD_NUM) != 0)) {
        keys_.Type(*key);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) Point(event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0) Point(event.motion.x, event.motion.y);
      break;
    case SDL_TEXTINPUT:
      // Left Alt with a key is no character (Alt+Enter above, the window manager's own); the
      // right one is AltGr, which types @, # and [ on many layouts.
      if ((SDL_GetModState() & KMOD_LALT) == 0) {
        for (const Key& key : KeysForText(event.text.text)) keys_.Type(key);
      }
      break;
    default:
      break;
  }
}

void WindowPresenter::Point(int x, int y) {
  // The mouse is in the window's units, the frame placed in the drawable's real pixels.
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || windowWidth <= 0 || windowHeight <= 0) return;
  const std::optional<FramePixel> pixel = FramePixelAt(PlaceFrame(width, height), (x + 0.5) * width / windowWidth,
                                                       (y + 0.5) * height / windowHeight);
  if (!pixel) return;
  // Of a drag only where it is now matters: it takes the place of a pointer not yet taken.
  if (Key* newest = keys_.Newest(); newest != nullptr && newest->pointer) {
    *newest = Key::PointerAt(pixel->x, pixel->y);
  } else {
    keys_.Type(Key::PointerAt(pixel->x, pixel->y));
  }
}

void WindowPresenter::HandleEvents(int timeoutMs) {
  if (options_.endedElsewhere != nullptr) {
    // SDL waits on the X server alone: what else may end the program is asked every moment.
    if (options_.endedElsewhere(options_.context)) {
      closed_ = true;
      return;
    }
    if (timeoutMs < 0 || timeoutMs > kElsewhereCheckMs) timeoutMs = kElsewhereCheckMs;
  }
  SDL_Event event;
  const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
  if (got == 0) return;
  Handle(event);
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void WindowPresenter::TakeWaitingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

std::optional<Key> WindowPresenter::WaitKey(const Display& display) {
  // Keys already waiting come first, with no frame between them: a burst ends in one frame.
  TakeWaitingEvents();
  for (;;) {
    if (const std::optional<Key> key = keys_.Take()) return key;
    if (closed_) return std::nullopt;
    // One key at a time, and only here: one taken in a pause, or ahead, could be left in this
    // queue once the plot has ended, and lost to the dialogue.
    if (keysElsewhere_)
      if (const std::optional<Key> key = keysElsewhere_()) return key;
    Show(display);
    const int blink = BlinkTimeout(display);
    HandleEvents(!keysElsewhere_ ? blink : blink < 0 ? kKeysElsewhereCheckMs : std::min(blink, kKeysElsewhereCheckMs));
  }
}

void WindowPresenter::Sleep(int ms, const Display& display) {
  // Keys typed meanwhile wait their turn in the keyboard buffer, 15 at most while the pause
  // keeps the program busy (machine/keyboard_buffer.h). With keys already waiting a short
  // pause (a crosshair step's) draws nothing.
  const BusyPause pause(keys_.busy, ms);
  const uint64_t start = SDL_GetTicks64();
  const uint64_t end = start + uint64_t(std::max(ms, 0));
  TakeWaitingEvents();
  bool shown = keys_.Empty();
  if (shown) Show(display);
  while (!closed_) {
    const uint64_t now = SDL_GetTicks64();
    if (!shown && now >= start + kLongPauseMs) {
      shown = true;
      Show(display);
    }
    if (now >= end) break;
    const int blink = BlinkTimeout(display);
    const int left = int((shown ? end : std::min(end, start + kLongPauseMs)) - now);
    HandleEvents(blink < 0 ? left : std::min(left, blink));
    if (shown) Show(display);
  }
}

}  // namespace traccia
