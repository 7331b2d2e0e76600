// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "machine/display.h"

namespace traccia {

// Where a replay's files go: the output folder (replay_folder.h), memory (replay_memory.h), or
// nowhere when fuzzing.
class ReplayFiles {
 public:
  virtual ~ReplayFiles() = default;
  // Writes the file name (a snapshot's .png, .txt or .attr) whole; false, with the reason.
  virtual bool Write(const std::string& name, std::string_view bytes, std::string* error) = 0;
  // Adds one line (its '\n' included) to events.log.
  virtual bool Log(std::string_view line, std::string* error) = 0;
  // events.log is complete; false, with the reason, when it cannot be kept.
  virtual bool Close(std::string* error) = 0;
  // False where the snapshots' pictures are not kept (fuzzing): none is then drawn or encoded,
  // since a picture costs more than the whole session it shows.
  virtual bool KeepsPictures() const { return true; }
  // The screen a snapshot name was taken of, for a place that keeps the screens themselves.
  virtual void Keep(const std::string& /*name*/, const Display& /*display*/) {}
};

}  // namespace traccia
