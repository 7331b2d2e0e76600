#include "app/commands.h"

namespace traccia {

int RunPlotCommand(const std::vector<std::string>&) { return UsageError("'plot' is not built yet"); }

}  // namespace traccia
