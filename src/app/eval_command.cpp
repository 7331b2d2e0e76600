// SPDX-License-Identifier: GPL-2.0-or-later
// traccia eval: each text, from the arguments or else from the lines of standard input, as
// "value Unconsumed Valid", and the cause of a failed one.
#include <cstdio>
#include <string>

#include "app/commands.h"
#include "evaluator/evaluate.h"
#include "files/input_stream.h"
#include "files/standard_output.h"

namespace traccia {

namespace {

void PrintEvaluation(const std::string& text) {
  const Evaluation evaluation = EvaluateExpression(text);
  char line[64];
  std::snprintf(line, sizeof line, "%.17g %s %s", evaluation.value.ToDouble(),
                evaluation.Unconsumed ? "true" : "false", evaluation.Valid ? "true" : "false");
  std::string printed = line;
  // A failed evaluation names its first fault after the flags.
  if (evaluation.fault.kind != FaultKind::kNone) {
    printed += ' ';
    printed += DescribeFault(evaluation.fault, text);
    if (IsValueFault(evaluation.fault.kind)) printed += " at character " + std::to_string(evaluation.fault.position);
  }
  printed += '\n';
  PrintOut(printed);
}

// Each line of standard input (a carriage return before its end dropped); false, with the
// reason, when the input cannot be read to its end.
bool EvaluateStandardInput(std::string* error) {
  InputStream input;
  input.OpenStandardInput();
  std::string line;
  const auto evaluateLine = [&line] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    PrintEvaluation(line);
    line.clear();
  };
  bool partial = false;  // a last line without its line end
  for (int byte; (byte = input.Next()) >= 0;) {
    partial = byte != '\n';
    if (partial) {
      line += static_cast<char>(byte);
    } else {
      evaluateLine();
    }
  }
  if (!input.Failure().empty()) {
    *error = "cannot read standard input: " + input.Failure();
    return false;
  }
  if (partial) evaluateLine();
  return true;
}

}  // namespace

int RunEvalCommand(const ParsedArguments& parsed) {
  std::string error;
  if (!parsed.positionals.empty()) {
    for (const std::string& text : parsed.positionals) PrintEvaluation(text);
  } else if (!EvaluateStandardInput(&error)) {
    std::string lost;
    FinishStandardOutput(&lost);  // what was read is printed; the read error is the one reported
    return Fail(ExitStatus::kUsage, error);
  }
  return EndWithOutput(ExitStatus::kStopped);
}

}  // namespace traccia
