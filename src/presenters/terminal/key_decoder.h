// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "machine/key.h"

namespace traccia {

// What one key press read from a terminal in raw mode means to the program.
struct TerminalInput {
  // A key, Ctrl-C, Ctrl-Z, or the terminal's answer to a query, come late: never a key. Or
  // the left mouse button pressed or dragged, reported (SGR 1006) at the 1-based cell key.x,
  // key.y, or at the 1-based pixel while the terminal reports pixels (1016); the mouse's other
  // reports are kAnswer, to be passed over.
  enum class Kind { kKey, kInterrupt, kSuspend, kAnswer, kPointer } kind = Kind::kKey;
  Key key;
};

// How long a lone Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr int kEscapeDelayMs = 25;

// Decodes the input at the front of bytes (UTF-8 characters as code page 437, Enter,
// Backspace, Esc, the arrows, the function keys and the editing keys as their PC scan codes)
// and sets *used to the bytes it took. nullopt, with *used 0, when bytes could be the start of
// a longer sequence: unless no more can come (complete), the caller waits for more. The
// answers of the start-up queries (CSI ? ... c, CSI ... t, CSI ? ... S, CSI ? ... $ y,
// ESC _ G ... ESC \) are known whenever they come, since a slow link may bring them after the
// program has started.
std::optional<TerminalInput> DecodeInput(std::string_view bytes, bool complete, std::size_t* used);

}  // namespace traccia
