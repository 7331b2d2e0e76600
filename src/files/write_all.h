// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace traccia {

// Writes all of bytes to fd, going on after partial writes and interruptions. False when the
// descriptor refuses, with errno set (EIO where it took nothing and said no more).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace traccia
