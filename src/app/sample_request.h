#pragma once

#include <string>
#include <vector>

#include "app/arguments.h"
#include "dialogue/sampler.h"

namespace traccia {

// EXPR1 [EXPR2] --from LEFT --to RIGHT, read and sampled as the dialogue would.
struct SampleRequest {
  std::string expression1;
  std::string expression2;
  bool twoCurves = false;
  Samples samples;
};

// Reads the expressions and the domain from parsed and samples them. Gives the exit status to
// end with after a message on standard error (2: a usage error or a failed sample), or 0.
int SampleFromArguments(const ParsedArguments& parsed, SampleRequest& request);

}  // namespace traccia
