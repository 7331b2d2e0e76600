// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/arguments.h"
#include "evaluator/sampler.h"

namespace traccia {

// What sample and plot say of a command line without one expression or two.
constexpr const char* kOneOrTwo = "give one expression or two";

// Reads the expressions (one or two) and the domain (both options given) from parsed and
// samples them. False, with the reason, for a domain that is not one or a sample that cannot
// be evaluated.
// EXPR1 [EXPR2] --from LEFT --to RIGHT, read and sampled as the dialogue would.
bool SampleFromArguments(const ParsedArguments& parsed, CurveRequest* request, std::string* error);

}  // namespace traccia
