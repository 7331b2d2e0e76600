// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "machine/display.h"
#include "presenters/headless/replay_files.h"

namespace traccia {

// A replay's files kept in memory, for a run that is read back in the same process (the tests):
// the files by name, events.log as its lines, and the screen of every snapshot in the order
// taken. Writing never fails.
class ReplayMemory : public ReplayFiles {
 public:
  struct Snapshot {
    std::string name;
    Display display;
  };

  bool Write(const std::string& name, std::string_view bytes, std::string* /*error*/) override {
    files[name] = std::string(bytes);
    return true;
  }
  bool Log(std::string_view line, std::string* /*error*/) override {
    if (keepsEvents) events.emplace_back(line.substr(0, line.find('\n')));
    return true;
  }
  bool Close(std::string* /*error*/) override {
    closed = true;
    return true;
  }
  bool KeepsPictures() const override { return keepsPictures; }
  void Keep(const std::string& name, const Display& display) override { snapshots.push_back({name, display}); }

  std::map<std::string, std::string> files;  // NAME.png (when keepsPictures), NAME.txt, NAME.attr
  std::vector<std::string> events;           // "TIME pause MS", "TIME tone HZ", "TIME tone off"
  std::vector<Snapshot> snapshots;
  bool closed = false;
  // The pictures cost more to encode than the screens kept here to read; the events grow with
  // the run, which a run counting the memory in use cannot have.
  bool keepsPictures = false;
  bool keepsEvents = true;
};

}  // namespace traccia
