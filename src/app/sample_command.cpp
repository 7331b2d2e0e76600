#include "app/commands.h"

namespace traccia {

int RunSampleCommand(const std::vector<std::string>&) { return UsageError("'sample' is not built yet"); }

}  // namespace traccia
