// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/command_words.h"

#include <charconv>

#include "app/commands.h"
#include "app/presenter_registry.h"
#include "evaluator/sampler.h"
#include "exports/plot_export_options.h"

namespace traccia {

namespace {

// Holds one constant table of the commands, their options and their help texts, with the functions
// that look a command up, write its usage line and check an option's value. Which fields an option
// fills decides its kind: choices make it take one of a list, a value name alone makes it take a
// text or a number, and neither makes it a flag. The usage text and the value check both read
// these same fields, so a changed entry changes both. Everything is constexpr, so the spans and
// pointers handed out stay valid for the whole run.
constexpr std::string_view kGraphics[] = {"kitty", "sixel", "iterm2", "symbols", "ascii"};

constexpr OptionWord kSonifyOption = {.name = "--sonify", .help = "each crosshair step sounds the ordinates as tones"};

// The ranges in the help texts are written out by hand, so a change to least or most needs the
// same change in its help.
constexpr OptionWord kProgramOptions[] = {
    {.name = "--display", .choices = kDisplayNames, .help = "where the program runs (or TRACCIA_DISPLAY)"},
    {.name = "--graphics", .choices = kGraphics,
     .help = "the terminal's pictures (or TRACCIA_GRAPHICS)"},
    {.name = "--scale", .value = "N", .least = 1, .most = 16,
     .help = "the window's size: N times 640 x 480 (1 to 16)"},
    kSonifyOption,
};
constexpr OptionWord kSampleOptions[] = {
    {.name = "--from", .value = "LEFT", .required = true, .help = "the left end of the domain"},
    {.name = "--to", .value = "RIGHT", .required = true, .help = "the right end of the domain, greater than LEFT"},
};
// The first two entries are copied from kSampleOptions, so that plot and sample take the domain in
// the same words. --scale has its own upper limit here, apart from the window's.
constexpr OptionWord kPlotOptions[] = {
    kSampleOptions[0],
    kSampleOptions[1],
    {.name = "--cursor", .value = "K", .least = 0, .most = kSampleCount - 1,
     .help = "the crosshair's sample, 0 to 200 (100 by default)"},
    {.name = "--scale", .value = "N", .least = 1, .most = kMostExportScale,
     .help = "pixels N x N, pages N times larger (1 to 8)"},
    {.name = "--paper", .help = "ink on white paper, for printing"},
    {.name = "--no-cursor", .help = "without the crosshair and the readout"},
    {.name = "-o", .value = "FILE.png|FILE.svg|FILE.pdf|FILE.wav|-", .required = true,
     .help = "the file to write; - for a PNG on standard output"},
    {.name = "--duration", .value = "S", .least = 2, .most = 20,
     .help = "a WAV's length: S seconds, 2 to 20 (5 by default)"},
};
constexpr OptionWord kReplayOptions[] = {
    {.name = "--out", .value = "DIR", .required = true,
     .help = "the folder of the snapshots, events.log and end"},
    kSonifyOption,
};
// Kept apart from the commands' own lists: ParseArguments takes them as a separate argument, and
// UsageLine does not show them.
constexpr OptionWord kStandard[] = {
    {.name = "--help", .help = "display this help and exit", .alias = "-h"},
    {.name = "--version", .help = "output version information and exit"},
};

// Each options span points into an array above. A command that names none, such as eval, has an
// empty span. The entry with the empty name is the program run without a command word.
constexpr CommandWords kCommands[] = {
    {.name = "",
     .summary = "the interactive plotter",
     .description =
         "Plots one function y = f(w), or two; a crosshair reads off their values.\n"
         "\n"
         "--display=auto, the default, runs the dialogue in the terminal when standard\n"
         "input and output are one, and shows the plot there when the terminal shows\n"
         "pictures, else in a window that opens for the plot, else as symbols; with no\n"
         "terminal, everything runs in a window. terminal and window ask for one of\n"
         "them alone. text writes everything as plain lines, for a screen reader or\n"
         "any terminal; auto gives it to a terminal that cannot move its cursor.\n",
     .options = kProgramOptions,
     .run = RunInteractiveCommand},
    {.name = "eval",
     .operands = "[--] [TEXT...]",
     .summary = "evaluate expressions, or lines of standard input",
     .description =
         "Evaluates each TEXT, or each line of standard input when no TEXT is given,\n"
         "and prints one line per text: the value (%.17g), then whether the scan\n"
         "stopped short of the end (Unconsumed) and whether no math error occurred\n"
         "(Valid), each as true or false, and for a text that fails the cause of its\n"
         "first fault. Use -- before a TEXT that begins with '-':\n"
         "traccia eval -- '-2^2'\n",
     .run = RunEvalCommand},
    {.name = "sample",
     .operands = "EXPR1 [EXPR2]",
     .summary = "print the 201 samples of the plot",
     .description =
         "Samples the expressions in w at the 201 abscissae from LEFT to RIGHT as the\n"
         "plotter does, and prints one line per sample: k, the text put in place of w,\n"
         "the abscissa, the values.\n",
     .options = kSampleOptions,
     .run = RunSampleCommand},
    {.name = "plot",
     .operands = "EXPR1 [EXPR2]",
     .summary = "draw the plot into a PNG, SVG, PDF or WAV file",
     .description =
         "Draws the plot with the crosshair on sample K into a file whose format is\n"
         "the extension of its name, in any case (another one is refused):\n"
         "  .png  an indexed PNG, the frame pixel for pixel: its pixel indexes are the\n"
         "        colour numbers of the PC palette (on paper, of the paper's inks)\n"
         "  .svg  an SVG document of the same plot as vectors\n"
         "  .pdf  a one-page PDF of the same plot as vectors\n"
         "  .wav  the plot heard: its samples from left to right, their pitch rising\n"
         "        with the ordinate from 200 Hz to 1600 Hz, a tick where a curve crosses\n"
         "        the w axis; mono for one curve, curve 1 left and 2 right for two\n"
         "and - writes the PNG to standard output. The texts of an SVG or PDF can be\n"
         "found, selected and copied.\n"
         "\n"
         "A worksheet's figure, ready to print:\n"
         "  traccia plot 'sin(w)' --from -3 --to 3 --paper --no-cursor -o sheet.pdf\n",
     .options = kPlotOptions,
     .run = RunPlotCommand},
    {.name = "replay",
     .operands = "SCRIPT",
     .summary = "run the program headless on scripted keys",
     .description =
         "Runs the program on the keys of SCRIPT with a virtual clock, writing the\n"
         "snapshots the script asks for, events.log and the final screen 'end' into\n"
         "DIR, where the files of an earlier replay are removed first.\n",
     .options = kReplayOptions,
     .run = RunReplayCommand},
};

}  // namespace

std::span<const CommandWords> AllCommands() { return kCommands; }
std::span<const OptionWord> StandardOptions() { return kStandard; }

// Matches the whole name, case included. An empty name finds the interactive plotter; an unknown
// one gives nullptr, which the caller must test for.
const CommandWords* FindCommand(std::string_view name) {
  for (const CommandWords& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// A flag gives its bare name, as "--paper". Choices are joined by bars, as
// "--graphics=kitty|sixel|iterm2|symbols|ascii".
std::string OptionForm(const OptionWord& option) {
  std::string form(option.name);
  if (!option.choices.empty()) {
    for (std::size_t i = 0; i < option.choices.size(); ++i) {
      form += i == 0 ? '=' : '|';
      form += option.choices[i];
    }
  } else if (!option.value.empty()) {
    // A long name joins its value with '=', a short one with a blank: "--scale=N", but "-o
    // FILE.png|FILE.svg|FILE.pdf|FILE.wav|-".
    form += option.name.starts_with("--") ? '=' : ' ';
    form += option.value;
  }
  return form;
}

// Builds the line in table order; replay gives "traccia replay SCRIPT --out DIR [--sonify]".
std::string UsageLine(const CommandWords& command) {
  std::string line = "traccia";
  if (!command.name.empty()) line.append(" ").append(command.name);
  if (!command.operands.empty()) line.append(" ").append(command.operands);
  for (const OptionWord& option : command.options) {
    std::string word(option.name);
    // Only a list of choices takes the '=' form here; a plain value follows its name after a
    // blank.
    if (!option.choices.empty()) {
      word = OptionForm(option);
    } else if (option.TakesValue()) {
      word.append(" ").append(option.value);
    }
    line.append(option.required ? " " : " [").append(word).append(option.required ? "" : "]");
  }
  return line;
}

// Tries the choices first, then the number range. The error is written only when the value is
// refused, and must not be null.
bool CheckOptionValue(const OptionWord& option, std::string_view value, std::string* error) {
  if (!option.choices.empty()) {
    for (std::string_view choice : option.choices) {
      if (value == choice) return true;
    }
    std::string list;
    for (std::size_t i = 0; i < option.choices.size(); ++i) {
      // The last choice is joined by " or ", the earlier ones by commas: "symbols or ascii".
      if (i > 0) list += i + 1 == option.choices.size() ? " or " : ", ";
      list += option.choices[i];
    }
    // Dropping two characters removes the leading "--", so an option with choices needs a long
    // name.
    error->assign("unknown ").append(option.name.substr(2)).append(" '").append(value).append("': use ").append(list);
    return false;
  }
  // The defaults, 0 and -1, make this false, so an option without a range skips the number check.
  if (option.most >= option.least) {
    int number = 0;
    const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character that is no digit, so "12x" leaves end short of the
    // text's end and is refused. Empty text and a number too large for int set failed; "-1"
    // parses, but falls below least.
    if (failed == std::errc() && end == value.data() + value.size() && number >= option.least &&
        number <= option.most) {
      return true;
    }
    error->assign(option.name).append(" must be a whole number from ").append(std::to_string(option.least));
    error->append(" to ").append(std::to_string(option.most));
    return false;
  }
  // Free text, such as the ends of the domain, passes here unread, even when empty.
  return true;
}

}  // namespace traccia
