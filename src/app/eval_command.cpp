// traccia eval: each text, from the arguments or else from the lines of standard input, as
// "value Unconsumed Valid".
#include <cstdio>
#include <iostream>
#include <string>

#include "app/arguments.h"
#include "app/commands.h"
#include "evaluator/evaluate.h"

namespace traccia {

namespace {

void PrintEvaluation(const std::string& text) {
  const Evaluation evaluation = EvaluateExpression(text);
  std::printf("%.17g %s %s\n", evaluation.value.ToDouble(), evaluation.Unconsumed ? "true" : "false",
              evaluation.Valid ? "true" : "false");
}

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args) {
  const ParsedArguments parsed = ParseArguments(args, {});
  if (!parsed.error.empty()) return Fail(ExitStatus::kUsage, parsed.error + "; see 'traccia eval --help'");
  if (!parsed.positionals.empty()) {
    for (const std::string& text : parsed.positionals) PrintEvaluation(text);
    return StatusCode(ExitStatus::kStopped);
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    PrintEvaluation(line);
  }
  return StatusCode(ExitStatus::kStopped);
}

}  // namespace traccia
