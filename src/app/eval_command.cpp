#include "app/commands.h"

namespace traccia {

int RunEvalCommand(const std::vector<std::string>&) { return UsageError("'eval' is not built yet"); }

}  // namespace traccia
