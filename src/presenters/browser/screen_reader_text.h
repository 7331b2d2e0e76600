// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "machine/display.h"

namespace traccia {

// What the screen says, as lines of UTF-8 text for a screen reader: the text screen's rows,
// blanks at their ends cut; at the plot, its title, the two ranges and the readout.
std::vector<std::string> ScreenReaderText(const Display& display);

}  // namespace traccia
