// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "machine/display.h"
#include "machine/shown_display.h"
#include "presenters/headless/replay_files.h"

namespace traccia {

// The text cells as 25 lines of 80 characters in UTF-8, each ending in '\n'.
std::string TextSnapshot(const Display& display);
// The attributes as 25 lines of 80 two-digit uppercase hexadecimal numbers, background digit
// first ("1F" white on blue).
std::string AttributeSnapshot(const Display& display);

// Writes the screen as the user sees it: NAME.png (the graphics frame, or the text screen drawn
// with the text-mode font) and, in text mode, NAME.txt and NAME.attr. False, with the reason of
// the first file that could not be written.
bool WriteSnapshot(ReplayFiles& files, const std::string& name, const Display& display, std::string* error);

// WriteSnapshot for a run of snapshots: a screen that has not changed since the last one (the
// same display.changes) is written again from the bytes already encoded.
class SnapshotWriter {
 public:
  bool Write(ReplayFiles& files, const std::string& name, const Display& display, std::string* error);

 private:
  bool Encode(const Display& display, bool picture);

  ShownDisplay encoded_;  // the display the encoded files are of
  bool picture_ = false;
  std::string png_, text_, attributes_;
};

}  // namespace traccia
