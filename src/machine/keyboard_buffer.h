// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "machine/key.h"

namespace traccia {

// The PC keyboard buffer holds 15 keys: a key typed while 15 wait is lost. So held keys stop
// piling up while the program is busy (a beep, a pause) and Esc is seen soon after it is let
// go. While the program waits for a key, or only lets a crosshair step be seen, it takes keys
// as they come, so a burst typed then (a paste) is kept whole. Scripts are not typed and keep
// every key.
inline constexpr std::size_t kKeyboardBufferKeys = 15;
// A pause this long or longer keeps the program busy (a beep is 400 ms, a message 5 s); a
// crosshair step's 1 ms is not.
inline constexpr int kBusyPauseMs = 50;

// Whether a key typed now is kept, with waiting keys already waiting.
constexpr bool KeepsTypedKey(std::size_t waiting, bool busy) { return !busy || waiting < kKeyboardBufferKeys; }

// Sets busy for as long as it lives, when a pause of pauseMs keeps the program busy.
class BusyPause {
 public:
  BusyPause(bool& busy, int pauseMs) : busy_(busy), was_(busy) {
    if (pauseMs >= kBusyPauseMs) busy_ = true;
  }
  ~BusyPause() { busy_ = was_; }
  BusyPause(const BusyPause&) = delete;
  BusyPause& operator=(const BusyPause&) = delete;

 private:
  bool& busy_;
  bool was_;
};

// The keys typed and not yet taken, in order, as a presenter that gets whole keys queues them.
class KeyboardBuffer {
 public:
  bool busy = false;  // set by a BusyPause while the program pauses

  // Queues key, unless the buffer is full while the program is busy; false when it is lost.
  bool Type(const Key& key);
  std::optional<Key> Take();
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }
  // The newest key waiting, to be replaced in place (where a drag's pointer is now); null when
  // none waits.
  Key* Newest() { return keys_.empty() ? nullptr : &keys_.back(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace traccia
