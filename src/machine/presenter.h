// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "machine/display.h"
#include "machine/exit_status.h"
#include "machine/key.h"

namespace traccia {

// The devices hold all the behaviour of the console and the graphics screen; a presenter only
// feeds them keys, time and sound and shows their state. This seam is what lets the same
// program run headless from a script, in a terminal, in a window or in a browser tab, and
// nothing above the devices knows which one it is.
class Presenter {
 public:
  virtual ~Presenter() = default;

  // Shows the display, then waits for the next key; nullopt once input has ended for good.
  // Showing is cheap when display.changes has not moved since the last show.
  virtual std::optional<Key> WaitKey(const Display& display) = 0;
  // Shows the display, then lets ms milliseconds pass.
  virtual void Sleep(int ms, const Display& display) = 0;
  virtual void StartTone(int hz) = 0;
  virtual void StopTone() = 0;

  // The program has ended: the display as it is now stays as the last screen. False, with
  // the reason, when what was shown or written along the way could not be kept.
  virtual bool Finish(const Display& display, std::string* error) {
    (void)display, (void)error;
    return true;
  }
  // The program is about to end at once, from where nothing else can run (a lost X server):
  // what the presenter changed (a terminal's modes) is given back now, without waiting.
  virtual void ReleaseNow() {}
  // Whether the program must end, seen without waiting while another presenter has the keys
  // (a signal, Ctrl-C or the end of a terminal); then InputEndStatus says how.
  virtual bool EndedMeanwhile() { return false; }
  // A key typed to this presenter while another one has the keys, taken without waiting (keys
  // typed in the terminal while a window shows the plot); nullopt while none is complete.
  virtual std::optional<Key> TypedMeanwhile() { return std::nullopt; }
  // While it waits for a key, this presenter also takes one from source, asked every moment
  // while none of its own waits: the terminal's keys drive the plot's window too.
  virtual void TakeKeysAlsoFrom(std::function<std::optional<Key>()> source) { (void)source; }
  // Once WaitKey has given nullopt, the status the program ends with.
  virtual ExitStatus InputEndStatus() const { return ExitStatus::kInputEnded; }
  // Whether graphics mode is shown as pixels; a terminal that has only symbols does not.
  virtual bool ShowsPixels() const { return true; }
};

}  // namespace traccia
