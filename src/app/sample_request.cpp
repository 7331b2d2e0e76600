// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/sample_request.h"

#include "real/real_text.h"

namespace traccia {

namespace {

// Relies on the option being present in parsed.options. On a refusal value is left untouched and
// error quotes the text as typed.
bool ReadEnd(const ParsedArguments& parsed, const std::string& option, Real& value, std::string& error) {
  const auto found = parsed.options.find(option);
  const ParsedReal parsedReal = ParseReal(found->second);
  // A position other than 0 marks text that could not be read as a number.
  if (parsedReal.position != 0) {
    error = option + " '" + found->second + "' is not a number";
    return false;
  }
  value = parsedReal.value;
  return true;
}


}  // namespace

bool SampleFromArguments(const ParsedArguments& parsed, CurveRequest* request, std::string* error) {
  Real left, right;
  // A bad --from ends the reading here, so error tells of that end alone.
  if (!ReadEnd(parsed, "--from", left, *error) || !ReadEnd(parsed, "--to", right, *error)) return false;
  // Equal ends are refused too: --from 2 --to 2 fails.
  if (!(right > left)) {
    *error = "--to must be greater than --from";
    return false;
  }

  request->Expression1 = parsed.positionals[0];
  request->twoCurves = parsed.positionals.size() == 2;
  if (request->twoCurves) request->Expression2 = parsed.positionals[1];
  const SampleFailure failure = SampleCurves(*request, left, right);
  // The expression number is 0 when both curves were sampled, otherwise 1 or 2 for the one at
  // fault.
  if (failure.expression == 0) return true;
  // Told apart first because the domain is to blame here, not the text of an expression.
  if (failure.fault.kind == FaultKind::kAbscissaOverflow) {
    *error = "the abscissae from --from to --to pass the largest number";
    return false;
  }
  // A cause in the text is told by its character; one in a value by the abscissa it met.
  const std::string& expression = failure.expression == 1 ? request->Expression1 : request->Expression2;
  *error = "expression " + std::to_string(failure.expression) + ": " + DescribeFault(failure.fault, expression);
  if (IsValueFault(failure.fault.kind)) {
    *error += " at w = " + ScientificWord(request->samples.XSamples[failure.sample]);
  }
  return false;
}

}  // namespace traccia
