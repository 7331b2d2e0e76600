// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "dialogue/dialogue_state.h"
#include "machine/text_console.h"

namespace traccia {

// Samples the expressions over the domain into state.request.samples and sets state.SampleError. On a
// failure the message for the failed expression is written in light red on rows 22 and 23 of
// the main window, then five seconds pass so that it can be read.
void SampleExpressions(TextConsole& console, DialogueState& state);

}  // namespace traccia
