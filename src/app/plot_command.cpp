// SPDX-License-Identifier: GPL-2.0-or-later
#include <unistd.h>

#include <charconv>
#include <string>

#include "app/commands.h"
#include "app/output_formats.h"
#include "app/plot_picture.h"
#include "app/sample_request.h"
#include "plotter/cursor.h"

namespace traccia {

namespace {

PlotExportOptions ExportOptions(const ParsedArguments& parsed) {
  PlotExportOptions options;
  if (const auto found = parsed.options.find("--scale"); found != parsed.options.end()) {
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), options.scale);
  }
  options.paper = parsed.options.contains("--paper");
  if (const auto found = parsed.options.find("--duration"); found != parsed.options.end()) {
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), options.seconds);
  }
  return options;
}

// Pictures are not poured onto a terminal, as gzip will not pour its data.
bool IsTerminalOutput(const std::string& path) {
  return (path == "-" || path == "/dev/stdout") && isatty(STDOUT_FILENO);
}

}  // namespace

// The picture of the interactive plot with the crosshair on sample K, in the format of -o's
// extension (output_formats.cpp).
int RunPlotCommand(const ParsedArguments& parsed) {
  if (parsed.positionals.empty() || parsed.positionals.size() > 2) return UsageError("plot", kOneOrTwo);
  int cursor = MiddleSample(kSampleCount);
  if (const auto found = parsed.options.find("--cursor"); found != parsed.options.end()) {
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), cursor);
  }
  const std::string& path = parsed.options.at("-o");
  if (path.empty()) return Fail(ExitStatus::kUsage, "-o needs a file name, or - for standard output");
  std::string error;
  // Refused before anything is sampled or written.
  const OutputFormat* format = FindOutputFormat(path, &error);
  if (format == nullptr) return Fail(ExitStatus::kUsage, error);
  if (IsTerminalOutput(path)) {
    return Fail(ExitStatus::kUsage, "the PNG is not written to a terminal: redirect standard output or use -o FILE");
  }
  if (parsed.options.contains("--duration") && !format->sound) {
    return UsageError("plot", "--duration is for a FILE.wav");
  }
  CurveRequest request;
  if (!SampleFromArguments(parsed, &request, &error)) return Fail(ExitStatus::kUsage, error);
  // A sound is made from the samples: no picture is drawn for it.
  PlotPicture picture;
  if (!format->sound) {
    picture = DrawPlotPicture(request, parsed.options.contains("--no-cursor") ? kNoCursor : cursor);
  }
  // Like replay's unwritable folder: an output the command cannot make is the caller's to fix.
  if (!format->write(path, request, picture, ExportOptions(parsed), &error)) return Fail(ExitStatus::kUsage, error);
  return StatusCode(ExitStatus::kStopped);
}

}  // namespace traccia
