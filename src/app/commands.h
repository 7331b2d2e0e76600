// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "app/arguments.h"
#include "machine/exit_status.h"

namespace traccia {

// Each command gets its arguments, read against its words (command_words.cpp) with every
// option's value checked, and gives the exit status. The helpers below a command report through
// an error text; the command prints it, once.
int RunInteractiveCommand(const ParsedArguments& parsed);
int RunEvalCommand(const ParsedArguments& parsed);
int RunReplayCommand(const ParsedArguments& parsed);
int RunSampleCommand(const ParsedArguments& parsed);
int RunPlotCommand(const ParsedArguments& parsed);

// Prints "traccia: message" on standard error and gives status's code.
int Fail(ExitStatus status, const std::string& message);
// A command line not made of the command's words: "traccia: message", then where its words
// are told ("Try 'traccia plot --help' ..."), and the status of a usage error.
int UsageError(std::string_view command, const std::string& message);
// Ends a command that printed on standard output: status's code when all of it was written,
// else the reason, as Fail does, and the status of output not written.
int EndWithOutput(ExitStatus status);

}  // namespace traccia
