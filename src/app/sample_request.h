// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/arguments.h"
#include "evaluator/sampler.h"

namespace traccia {

// Reads the expressions and the domain from parsed and samples them. False, with the reason,
// for a malformed request or a sample that cannot be evaluated.
// EXPR1 [EXPR2] --from LEFT --to RIGHT, read and sampled as the dialogue would.
bool SampleFromArguments(const ParsedArguments& parsed, CurveRequest* request, std::string* error);

}  // namespace traccia
