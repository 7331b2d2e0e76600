// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "dialogue/dialogue_state.h"
#include "machine/text_console.h"

namespace traccia {

// The banner on screen row 1 (black on red), then the main window on rows 2 to 25 cleared to
// blue with the title and the help lines in white. The main window, the blue background and
// the white text stay in force.
void ShowTitleScreen(TextConsole& console);

// The number of curves, then the expression or the two, each asked again in place until it is
// acceptable. False when input ended before an acceptable answer.
bool AskCurvesAndExpressions(TextConsole& console, DialogueState& state);

// The kept expressions, shown without asking.
void ShowExpressions(TextConsole& console, const DialogueState& state);

// The two ends of the domain, both asked again until both are numbers and right > left.
// False when input ended before.
bool AskDomain(TextConsole& console, DialogueState& state);

}  // namespace traccia
