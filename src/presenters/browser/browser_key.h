// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "machine/key.h"

namespace traccia {

// The key of a keyboard event, from its `key` name in UTF-8 ("a", "è", "Enter", "ArrowLeft",
// "F5"): a typed character through code page 437 (a key without a character when it has no
// form there), Enter, Backspace, Tab and Esc as their characters, the arrows and F1 to F10
// as extended keys. nullopt for the names the program has no use for (Shift, Home, F11).
// The page's pointer on the frame comes as "pointer X Y", X 0 to 639 and Y 0 to 479.
std::optional<Key> BrowserKey(std::string_view name);

}  // namespace traccia
