// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace traccia {

// Appends bytes read from the terminal to typed (bytes read and not yet decoded). While the
// program is busy, a key beyond the keyboard buffer's 15 waiting is dropped, bytes and all;
// Ctrl-C, Ctrl-Z and the terminal's answers are never keys and always kept.
void AppendTypedAhead(std::string& typed, std::string_view bytes, bool busy);

}  // namespace traccia
