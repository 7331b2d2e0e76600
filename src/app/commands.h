#pragma once

#include <string>
#include <vector>

namespace traccia {

// Each subcommand gets the arguments after its name and gives the exit status.
int RunEvalCommand(const std::vector<std::string>& args);
int RunReplayCommand(const std::vector<std::string>& args);
int RunSampleCommand(const std::vector<std::string>& args);
int RunPlotCommand(const std::vector<std::string>& args);

// Prints "traccia: message" on standard error and gives the usage-error status 2.
int UsageError(const std::string& message);

}  // namespace traccia
