// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/commands.h"
#include "files/standard_output.h"

namespace traccia {

// Output is finished first, because a failed write replaces the caller's status with kUsage.
int EndWithOutput(ExitStatus status) {
  std::string error;
  if (!FinishStandardOutput(&error)) return Fail(ExitStatus::kUsage, error);
  return StatusCode(status);
}

}  // namespace traccia
