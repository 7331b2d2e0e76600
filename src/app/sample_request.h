#pragma once

#include <string>
#include <vector>

#include "app/arguments.h"
#include "evaluator/sampler.h"

namespace traccia {

// EXPR1 [EXPR2] --from LEFT --to RIGHT, read and sampled as the dialogue would.
struct SampleRequest {
  std::string expression1;
  std::string expression2;
  bool twoCurves = false;
  Samples samples;
};

// Reads the expressions and the domain from parsed and samples them. False, with the reason,
// for a malformed request or a sample that cannot be evaluated.
bool SampleFromArguments(const ParsedArguments& parsed, SampleRequest* request, std::string* error);

}  // namespace traccia
