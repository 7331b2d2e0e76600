// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdio>

#include "app/commands.h"

namespace traccia {

int Fail(ExitStatus status, const std::string& message) {
  std::fprintf(stderr, "traccia: %s\n", message.c_str());
  return StatusCode(status);
}

}  // namespace traccia
