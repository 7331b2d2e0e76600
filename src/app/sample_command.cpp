#include <cstdio>

#include "app/commands.h"
#include "app/sample_request.h"
#include "platform/standard_output.h"
#include "real/real_text.h"

namespace traccia {

// One line per sample: k, the abscissa text put in place of w, the abscissa and the value(s).
int RunSampleCommand(const std::vector<std::string>& args) {
  CurveRequest request;
  std::string error;
  if (!SampleFromArguments(ParseArguments(args, {"--from", "--to"}), &request, &error)) {
    return Fail(ExitStatus::kUsage, error);
  }
  const Samples& samples = request.samples;
  for (int k = 0; k < kSampleCount; ++k) {
    char line[128];
    int length = std::snprintf(line, sizeof line, "%d\t%s\t%.17g\t%.17g", k,
                               FormatScientific(samples.XSamples[k], 10).c_str(), samples.XSamples[k].ToDouble(),
                               samples.YSamples1[k].ToDouble());
    if (request.twoCurves) {
      length += std::snprintf(line + length, sizeof line - length, "\t%.17g", samples.YSamples2[k].ToDouble());
    }
    PrintOut(std::string_view(line, length));
    PrintOut("\n");
  }
  return EndWithOutput(ExitStatus::kStopped);
}

}  // namespace traccia
