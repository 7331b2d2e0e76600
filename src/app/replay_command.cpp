#include "app/commands.h"

namespace traccia {

int RunReplayCommand(const std::vector<std::string>&) { return UsageError("'replay' is not built yet"); }

}  // namespace traccia
