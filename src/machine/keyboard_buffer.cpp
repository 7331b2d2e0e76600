// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/keyboard_buffer.h"

namespace traccia {

bool KeyboardBuffer::Type(const Key& key) {
  // The count is taken before the push: while busy, 14 waiting lets one more in, 15 does not.
  if (!KeepsTypedKey(keys_.size(), busy)) return false;
  keys_.push_back(key);
  return true;
}

std::optional<Key> KeyboardBuffer::Take() {
  if (keys_.empty()) return std::nullopt;
  // Copied, since pop_front destroys the element.
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace traccia
