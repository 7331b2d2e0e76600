// SPDX-License-Identifier: GPL-2.0-or-later
// Any text the window is given, and any key position: text becomes at most one key a byte, each
// a code page 437 character or a key without one, and a position gives a PC key, an extended
// one with its scan code or a character, never the pointer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check.h"
#include "presenters/window/window_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<Key> keys = KeysForText(text);
  Check(keys.size() <= size);
  for (const Key& key : keys) Check(!key.pointer && (!key.extended || key.code == 0));
  if (size >= 2) {
    const int usage = data[0] | (data[1] << 8);
    if (const std::optional<Key> key = KeyForUsage(usage, (size > 2 && data[2] & 1) != 0)) {
      Check(!key->pointer && (!key->extended || key->code != 0));
    }
  }
  return 0;
}
