// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include "app/commands.h"
#include "app/g17_format.h"
#include "app/sample_request.h"
#include "files/standard_output.h"
#include "real/real_text.h"

namespace traccia {

// One line per sample: k, the abscissa text put in place of w, the abscissa and the value(s).
int RunSampleCommand(const ParsedArguments& parsed) {
  if (parsed.positionals.empty() || parsed.positionals.size() > 2) return UsageError("sample", kOneOrTwo);
  CurveRequest request;
  std::string error;
  if (!SampleFromArguments(parsed, &request, &error)) return Fail(ExitStatus::kUsage, error);
  const Samples& samples = request.samples;
  std::string line;
  for (int k = 0; k < kSampleCount; ++k) {
    line = std::to_string(k) + '\t' + FormatScientific(samples.XSamples[k], 10) + '\t';
    AppendG17(line, samples.XSamples[k].ToDouble());
    line += '\t';
    AppendG17(line, samples.YSamples1[k].ToDouble());
    if (request.twoCurves) {
      line += '\t';
      AppendG17(line, samples.YSamples2[k].ToDouble());
    }
    line += '\n';
    PrintOut(line);
  }
  return EndWithOutput(ExitStatus::kStopped);
}

}  // namespace traccia
