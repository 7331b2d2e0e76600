// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "devices/exit_status.h"

namespace traccia {

// Each subcommand gets the arguments after its name and gives the exit status. The helpers
// below a command report through an error text; the command prints it, once.
int RunInteractiveCommand(const std::vector<std::string>& args);
int RunEvalCommand(const std::vector<std::string>& args);
int RunReplayCommand(const std::vector<std::string>& args);
int RunSampleCommand(const std::vector<std::string>& args);
int RunPlotCommand(const std::vector<std::string>& args);

// Prints "traccia: message" on standard error and gives status's code.
int Fail(ExitStatus status, const std::string& message);
// Ends a command that printed on standard output: status's code when all of it was written,
// else the reason, as Fail does, and the status of output not written.
int EndWithOutput(ExitStatus status);

}  // namespace traccia
