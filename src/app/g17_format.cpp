// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/g17_format.h"

#include <charconv>

namespace traccia {

// Formats into a stack buffer and appends just up to result.ptr, since std::to_chars writes no
// terminating null.
void AppendG17(std::string& text, double value) {
  char buffer[32];  // "-d.dddddddddddddddde-308" is 24 characters
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  text.append(buffer, result.ptr);
}

}  // namespace traccia
