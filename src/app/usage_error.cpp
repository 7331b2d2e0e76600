/*
 * Prints a message to stderr and returns status 2.
 */
#include <cstdio>

#include "app/commands.h"

namespace traccia {

int UsageError(const std::string& message) {
  std::fprintf(stderr, "traccia: %s\n", message.c_str());
  return 2;
}

}  // namespace traccia
