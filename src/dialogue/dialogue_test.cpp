// SPDX-License-Identifier: GPL-2.0-or-later
#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <vector>
#include <string>

#include "machine/devices.h"
#include "support/headless_in_memory.h"

namespace traccia {
namespace {

using support::HeadlessInMemory;
using support::ScriptSteps;

int RunOn(std::vector<ScriptStep> steps) {
  HeadlessInMemory presenter(std::move(steps));
  Devices devices(presenter);
  return StatusCode(RunDialogue(devices));
}

// Input may end at any key of a session, in any question or in the plot: the dialogue must
// then stop with status 3 instead of asking again for ever. Only the whole session ends with 0.
TEST(RunDialogue, InputEndingAnywhereStopsWithStatus3) {
  const std::string session =
      "12\n2\n\nw\nsqrt(w)\n1\n1\n-1\n1\n"            // rejected answers, then a failed sampling
      "2\nw\nw*w\n0\n2\n<Left><Left><Right><Esc>\n"  // two curves, the crosshair, yes to a new domain
      "x\n1\n1\n3\n<Esc>n\n\n"                       // only the domain asked, then start again
      "1\nsin(w)\n-3\n3\n<Esc>n\nN\n";
  const std::vector<ScriptStep> steps = ScriptSteps(session);
  for (std::size_t count = 0; count < steps.size(); ++count) {
    EXPECT_EQ(RunOn(std::vector<ScriptStep>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count))), 3)
        << "input ended after " << count << " keys";
  }
  EXPECT_EQ(RunOn(steps), 0);
}

}  // namespace
}  // namespace traccia
