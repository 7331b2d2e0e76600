// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "app/command_words.h"

namespace traccia {

// What --help prints, in the GNU form that help2man reads: the usage, the description, every
// option with what it does, the commands (for the program itself), and where faults go.
std::string HelpText(const CommandWords& command);
// What --version prints: the version, the copyright, the licence and the absence of warranty.
std::string VersionText();

}  // namespace traccia
