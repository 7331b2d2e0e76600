#include "app/sample_request.h"

#include <cstdio>

#include "app/commands.h"
#include "dialogue/real_text.h"

namespace traccia {

namespace {

bool ReadEnd(const ParsedArguments& parsed, const std::string& option, Real& value, std::string& error) {
  const auto found = parsed.options.find(option);
  if (found == parsed.options.end()) {
    error = "missing " + option;
    return false;
  }
  const ParsedReal parsedReal = ParseReal(found->second);
  if (parsedReal.position != 0) {
    error = option + " '" + found->second + "' is not a number";
    return false;
  }
  value = parsedReal.value;
  return true;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace

int SampleFromArguments(const ParsedArguments& parsed, SampleRequest& request) {
  if (!parsed.error.empty()) return UsageError(parsed.error);
  if (parsed.positionals.empty() || parsed.positionals.size() > 2) {
    return UsageError("give one expression or two; see 'traccia --help'");
  }
  Real left, right;
  std::string error;
  if (!ReadEnd(parsed, "--from", left, error) || !ReadEnd(parsed, "--to", right, error)) return UsageError(error);
  if (!(right > left)) return UsageError("--to must be greater than --from");

  request.expression1 = parsed.positionals[0];
  request.twoCurves = parsed.positionals.size() == 2;
  if (request.twoCurves) request.expression2 = parsed.positionals[1];
  const SampleFailure failure =
      ComputeSamples(request.expression1, request.expression2, request.twoCurves, left, right, request.samples);
  if (failure.expression == 0) return 0;
  const std::string abscissa = Trimmed(FormatScientific(request.samples.XSamples[failure.sample], 10));
  std::fprintf(stderr, "traccia: expression %d cannot be evaluated at sample %d (w = %s)\n", failure.expression,
               failure.sample, abscissa.c_str());
  return 2;
}

}  // namespace traccia
