#include <cstdio>

#include "app/commands.h"
#include "platform/standard_output.h"

namespace traccia {

int Fail(ExitStatus status, const std::string& message) {
  std::fprintf(stderr, "traccia: %s\n", message.c_str());
  return StatusCode(status);
}

int EndWithOutput(ExitStatus status) {
  std::string error;
  if (!FinishStandardOutput(&error)) return Fail(ExitStatus::kUsage, error);
  return StatusCode(status);
}

}  // namespace traccia
