#pragma once

#include <string_view>

namespace traccia {

// Writes all of bytes to fd, going on after partial writes and interruptions; false when the
// descriptor refuses (the terminal has gone).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace traccia
