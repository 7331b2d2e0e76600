// SPDX-License-Identifier: GPL-2.0-or-later
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/commands.h"
#include "platform/standard_output.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
  const char* help;
};

const Command kCommands[] = {
    {"eval", traccia::RunEvalCommand,
     "usage: traccia eval [--] [TEXT...]\n"
     "Evaluates each TEXT, or each line of standard input when no TEXT is given, and prints\n"
     "one line per text: the value (%.17g), then whether the scan stopped short of the end\n"
     "(Unconsumed) and whether no math error occurred (Valid), each as true or false.\n"
     "Use -- before a TEXT that begins with '-': traccia eval -- '-2^2'\n"},
    {"sample", traccia::RunSampleCommand,
     "usage: traccia sample EXPR1 [EXPR2] --from LEFT --to RIGHT\n"
     "Samples the expressions in w at the 201 abscissae from LEFT to RIGHT as the plotter does\n"
     "and prints one line per sample: k, the text put in place of w, the abscissa, the values.\n"},
    {"plot", traccia::RunPlotCommand,
     "usage: traccia plot EXPR1 [EXPR2] --from LEFT --to RIGHT [--cursor K] -o FILE.png|FILE.svg\n"
     "Draws the plot with the crosshair on sample K (0 to 200, default 100) into an indexed PNG\n"
     "whose pixel indexes are the colour numbers of the PC palette; with -o - to standard output.\n"},
    {"replay", traccia::RunReplayCommand,
     "usage: traccia replay SCRIPT --out DIR\n"
     "Runs the program on the keys of SCRIPT with a virtual clock, writing the snapshots the\n"
     "script asks for, events.log and the final screen 'end' into DIR, where the files of an\n"
     "earlier replay are removed first.\n"},
};

constexpr const char* kUsage =
    "usage: traccia [--display=auto|terminal|window] [--graphics=kitty|sixel|iterm2|symbols] [--scale N]\n"
    "                                     the interactive plotter\n"
    "       traccia eval [TEXT...]        evaluate expressions (standard input without TEXT)\n"
    "       traccia sample EXPR1 [EXPR2] --from LEFT --to RIGHT\n"
    "       traccia plot EXPR1 [EXPR2] --from LEFT --to RIGHT [--cursor K] -o FILE.png|FILE.svg\n"
    "       traccia replay SCRIPT --out DIR   run the program headless on scripted keys\n"
    "       traccia --help | --version    traccia COMMAND --help\n"
    "\n"
    "The display (--display, or TRACCIA_DISPLAY): auto, the default, runs the dialogue in the\n"
    "terminal when standard input and output are one, and shows the plot there when the terminal\n"
    "shows pictures (--graphics, or TRACCIA_GRAPHICS, names the protocol), else in a window that\n"
    "opens for the plot, else as symbols; with no terminal, everything runs in a window (--scale N\n"
    "sets its starting size). terminal and window ask for one of them alone.\n";

// --help or -h among the options (before any "--") asks for the command's usage.
bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file size limit (ulimit -f) then fails with EFBIG and is reported like a
  // full disk, rather than killing the program in the middle of its output.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  // No command, or only the display options: the interactive program.
  if (args.empty() || args.front().rfind("--display", 0) == 0 || args.front().rfind("--graphics", 0) == 0 ||
      args.front().rfind("--scale", 0) == 0) {
    return traccia::RunInteractiveCommand(args);
  }
  const std::string name = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (name == "--help" || name == "-h") {
    traccia::PrintOut(kUsage);
    return traccia::EndWithOutput(traccia::ExitStatus::kStopped);
  }
  if (name == "--version") {
    traccia::PrintOut("traccia " TRACCIA_VERSION "\n");
    return traccia::EndWithOutput(traccia::ExitStatus::kStopped);
  }
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    if (AsksForHelp(rest)) {
      traccia::PrintOut(command.help);
      return traccia::EndWithOutput(traccia::ExitStatus::kStopped);
    }
    return command.run(rest);
  }
  return traccia::Fail(traccia::ExitStatus::kUsage, "unknown command '" + name + "'; see 'traccia --help'");
}
