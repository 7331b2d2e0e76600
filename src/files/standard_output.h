// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace traccia {

// Standard output of the batch commands, through one buffer whose every write is checked: the
// first failure is kept (later output is dropped) and FinishStandardOutput reports it, as
// coreutils' close_stdout does, so that lost output never ends with status 0.
void PrintOut(std::string_view text);
// Flushes and closes standard output. False, with "cannot write standard output: CAUSE", when
// any of it was lost.
bool FinishStandardOutput(std::string* error);

}  // namespace traccia
