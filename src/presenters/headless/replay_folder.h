// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "files/output_file.h"
#include "presenters/headless/replay_files.h"

namespace traccia {

// A replay's output folder. It holds one run's files and nothing else: the list of the files
// a run writes is kept in the folder (files.list), and the next run into the same folder first
// removes the files that list names, and only those. A folder holding anything else (a file no
// replay wrote) is refused, so that nothing of the user's is removed or mixed with a run.
// Every file is replaced atomically (events.log when the run ends, or with the events so far
// when a signal ends it), and listed before it appears, so that a run stopped at any point leaves nothing unlisted. A run holds the folder's
// lock (files.lock) from start to end: a second run into it meanwhile is refused at once, and
// a temporary file a killed run left there is removed.
class ReplayFolder : public ReplayFiles {
 public:
  static constexpr std::string_view kListName = "files.list";
  static constexpr std::string_view kLockName = "files.lock";

  ~ReplayFolder() override;
  // Makes the folder (parents too) when missing and clears the earlier run's files; false, with
  // the reason, when it cannot be used.
  bool Open(const std::string& dir, std::string* error);

  bool Write(const std::string& name, std::string_view bytes, std::string* error) override;
  bool Log(std::string_view line, std::string* error) override;
  bool Close(std::string* error) override;

 private:
  bool Lock(std::string* error);
  bool List(const std::string& name, std::string* error);
  bool ClearEarlierRun(std::string* error);

  std::string dir_;
  int listFd_ = -1;
  int lockFd_ = -1;
  OutputFile events_;
  bool eventsFailed_ = false;
};

}  // namespace traccia
