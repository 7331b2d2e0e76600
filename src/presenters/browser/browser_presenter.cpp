// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/browser/browser_presenter.h"

#include <emscripten.h>

#include "machine/indexed_image.h"
#include "presenters/browser/browser_key.h"
#include "presenters/browser/rgba_frame.h"
#include "presenters/browser/screen_reader_text.h"

namespace traccia {

namespace {

// The page's side is in page.js.
EM_JS(void, DrawOnCanvas, (const uint8_t* rgba, int width, int height), {
  tracciaPage.draw(HEAPU8.buffer, rgba, width, height);
});
// Writes the next key's name into name (size bytes), once there is one.
EM_ASYNC_JS(void, WaitForKeyName, (char* name, int size), {
  stringToUTF8(await tracciaPage.nextKey(), name, size);
});
// The same for a key the page has now, without the unwinding of a wait: false when it has none.
EM_JS(bool, TakeKeyNameNow, (char* name, int size), {
  const key = tracciaPage.takeKeyNow();
  if (key === null) return false;
  stringToUTF8(key, name, size);
  return true;
});
// A pause this long shows the screen and gives the page back even while keys wait.
constexpr int kLongPauseMs = 50;

// A column of -1 hides the cursor.
EM_JS(void, ShowPageCursor, (int column, int row, uint32_t colour), {
  tracciaPage.showCursor(column, row, '#' + colour.toString(16).padStart(6, '0'));
});
EM_JS(int, PageKeysWaiting, (), { return tracciaPage.keysWaiting(); });
EM_JS(bool, PageKeyFromLink, (), { return tracciaPage.fromLink(); });
// The screen's text for a screen reader, its lines separated by line feeds.
EM_JS(void, ShowPageText, (const char* text), { tracciaPage.showText(UTF8ToString(text)); });
EM_JS(void, StartPageTone, (int hz), { tracciaPage.startTone(hz); });
EM_JS(void, StopPageTone, (), { tracciaPage.stopTone(); });
EM_JS(bool, PageAddressAsksToSonify, (), { return new URLSearchParams(location.search).has('sonify'); });
EM_JS(void, ShowProgramEnded, (), { tracciaPage.ended(); });

}  // namespace

bool PageAsksToSonify() { return PageAddressAsksToSonify(); }

std::optional<Key> BrowserPresenter::WaitKey(const Display& display) {
  // Keys already waiting come first, with no frame between them: a burst ends in one frame.
  if (PageKeysWaiting() == 0) Show(display);
  for (;;) {
    char name[64] = {};
    if (!TakeKeyNameNow(name, sizeof name)) WaitForKeyName(name, sizeof name);
    if (std::optional<Key> key = BrowserKey(name)) return key;
  }
}

void BrowserPresenter::Sleep(int ms, const Display& display) {
  // A crosshair step's pause with keys waiting neither draws nor gives the page back, which
  // a browser would make at least 4 ms.
  if (ms < kLongPauseMs && PageKeysWaiting() > 0) return;
  // A link's keys go on without waiting for the sound of their beeps, which they do not make.
  if (toneOn_ && PageKeyFromLink()) return;
  Show(display);
  emscripten_sleep(static_cast<unsigned>(ms));
}

void BrowserPresenter::StartTone(int hz) {
  toneOn_ = true;
  StartPageTone(hz);
}

void BrowserPresenter::StopTone() {
  toneOn_ = false;
  StopPageTone();
}

bool BrowserPresenter::Finish(const Display& display, std::string* error) {
  (void)error;
  Show(display);
  ShowProgramEnded();
  return true;
}

void BrowserPresenter::Show(const Display& display) {
  if (!shown_.Changed(display)) return;
  const IndexedImage image = display.graphicsMode ? GraphicsImage(display) : RenderTextScreen(display);
  ToRgba(image, &rgba_);
  DrawOnCanvas(rgba_.data(), image.width, image.height);
  if (display.graphicsMode) {
    ShowPageCursor(-1, 0, 0);
  } else {
    const int column = display.cursorColumn, row = display.cursorRow;
    const bool onScreen = column >= 0 && column < kTextColumns && row >= 0 && row < kTextRows;
    ShowPageCursor(onScreen ? column : -1, row, onScreen ? kPalette[display.Cell(column, row).attribute & 0x0F] : 0);
  }
  std::vector<std::string> text = ScreenReaderText(display);
  if (text != shownText_) {
    std::string joined;
    for (const std::string& line : text) joined.append(line).append("\n");
    ShowPageText(joined.c_str());
    shownText_ = std::move(text);
  }
  shown_.Record(display);
}

}  // namespace traccia
