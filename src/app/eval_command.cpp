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

constexpr const char* kEvalUsage =
    "usage: traccia eval [--] [TEXT...]\n"
    "Evaluates each TEXT, or each line of standard input when no TEXT is given, and prints\n"
    "one line per text: the value (%.17g), then whether the scan stopped short of the end\n"
    "(Unconsumed) and whether no math error occurred (Valid), each as true or false.\n"
    "Use -- before a TEXT that begins with '-': traccia eval -- '-2^2'\n";

void PrintEvaluation(const std::string& text) {
  const Evaluation evaluation = EvaluateExpression(text);
  std::printf("%.17g %s %s\n", evaluation.value.ToDouble(), evaluation.Unconsumed ? "true" : "false",
              evaluation.Valid ? "true" : "false");
}

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args) {
  const ParsedArguments parsed = ParseArguments(args, {}, {"--help", "-h"});
  if (!parsed.error.empty()) return UsageError(parsed.error + "; see 'traccia eval --help'");
  if (parsed.options.count("--help") != 0 || parsed.options.count("-h") != 0) {
    std::fputs(kEvalUsage, stdout);
    return 0;
  }
  if (!parsed.positionals.empty()) {
    for (const std::string& text : parsed.positionals) PrintEvaluation(text);
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    PrintEvaluation(line);
  }
  return 0;
}

}  // namespace traccia
