#include <cstdio>
#include <string>
#include <vector>

#include "app/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: traccia                       the interactive plotter\n"
    "       traccia eval [TEXT...]        evaluate expressions (standard input without TEXT)\n"
    "       traccia sample EXPR1 [EXPR2] --from LEFT --to RIGHT\n"
    "       traccia plot EXPR1 [EXPR2] --from LEFT --to RIGHT [--cursor K] -o FILE.png\n"
    "       traccia replay SCRIPT --out DIR   run the program headless on scripted keys\n"
    "       traccia --help | --version\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "traccia: no interactive display is built yet; try 'traccia replay' or 'traccia --help'\n");
    return 1;
  }
  const std::string command = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "--version") {
    std::printf("traccia %s\n", TRACCIA_VERSION);
    return 0;
  }
  if (command == "eval") return traccia::RunEvalCommand(rest);
  if (command == "replay") return traccia::RunReplayCommand(rest);
  if (command == "sample") return traccia::RunSampleCommand(rest);
  if (command == "plot") return traccia::RunPlotCommand(rest);
  return traccia::UsageError("unknown command '" + command + "'; see 'traccia --help'");
}
