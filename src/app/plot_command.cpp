// SPDX-License-Identifier: GPL-2.0-or-later
#include <cctype>
#include <charconv>
#include <string>
#include <utility>

#include "app/commands.h"
#include "app/plot_picture.h"
#include "app/sample_request.h"
#include "exports/plot_pdf.h"
#include "exports/plot_png.h"
#include "exports/plot_svg.h"
#include "plotter/cursor.h"

namespace traccia {

namespace {

// FILE.svg and FILE.pdf, in any case, are the plot as vectors; anything else, "-" too, an
// indexed PNG.
bool HasEnding(const std::string& path, const char* wanted) {
  if (path.size() < 4) return false;
  std::string ending = path.substr(path.size() - 4);
  for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ending == wanted;
}

PlotExportOptions ExportOptions(const ParsedArguments& parsed) {
  PlotExportOptions options;
  if (const auto found = parsed.options.find("--scale"); found != parsed.options.end()) {
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), options.scale);
  }
  options.paper = parsed.options.contains("--paper");
  return options;
}

}  // namespace

// The picture of the interactive plot with the crosshair on sample K, as an indexed PNG or SVG.
int RunPlotCommand(const ParsedArguments& parsed) {
  if (parsed.positionals.empty() || parsed.positionals.size() > 2) return UsageError("plot", kOneOrTwo);
  int cursor = MiddleSample(kSampleCount);
  if (const auto found = parsed.options.find("--cursor"); found != parsed.options.end()) {
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), cursor);
  }
  if (parsed.options.at("-o").empty()) return Fail(ExitStatus::kUsage, "-o needs a file name, or - for standard output");
  CurveRequest request;
  std::string error;
  if (!SampleFromArguments(parsed, &request, &error)) return Fail(ExitStatus::kUsage, error);
  const std::string& path = parsed.options.at("-o");
  PlotPicture picture = DrawPlotPicture(request, parsed.options.contains("--no-cursor") ? kNoCursor : cursor);
  const PlotExportOptions options = ExportOptions(parsed);
  // Like replay's unwritable folder: an output the command cannot make is the caller's to fix.
  // The picture is not needed after: its rows are packed in its own pixels.
  bool written = false;
  if (HasEnding(path, ".svg")) {
    written = WritePlotSvg(path, picture.model, options, &error);
  } else if (HasEnding(path, ".pdf")) {
    written = WritePlotPdf(path, picture.model, options, &error);
  } else {
    written = WritePlotPng(path, std::move(picture.image), picture.model, options, &error);
  }
  if (!written) return Fail(ExitStatus::kUsage, error);
  return StatusCode(ExitStatus::kStopped);
}

}  // namespace traccia
