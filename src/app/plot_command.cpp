// SPDX-License-Identifier: GPL-2.0-or-later
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "app/commands.h"
#include "app/plot_picture.h"
#include "app/sample_request.h"
#include "dialogue/curves_to_plot.h"
#include "exports/plot_sound.h"
#include "exports/plot_svg.h"
#include "png/png.h"
#include "plotter/cursor.h"

namespace traccia {

namespace {

// FILE.svg, in any case, is the plot as vectors, FILE.wav the plot heard; anything else, "-"
// too, an indexed PNG.
bool HasEnding(const std::string& path, std::string_view wanted) {
  if (path.size() < wanted.size()) return false;
  std::string ending = path.substr(path.size() - wanted.size());
  for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ending == wanted;
}
bool IsSvgName(const std::string& path) { return HasEnding(path, ".svg"); }

constexpr int kDefaultSeconds = 5;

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
  const auto duration = parsed.options.find("--duration");
  if (HasEnding(path, ".wav")) {
    int seconds = kDefaultSeconds;
    if (duration != parsed.options.end()) {
      std::from_chars(duration->second.data(), duration->second.data() + duration->second.size(), seconds);
    }
    if (!WritePlotWav(path, CurvesToPlot(request), seconds, &error)) return Fail(ExitStatus::kUsage, error);
    return StatusCode(ExitStatus::kStopped);
  }
  if (duration != parsed.options.end()) return UsageError("plot", "--duration is for a FILE.wav");
  PlotPicture picture = DrawPlotPicture(request, cursor);
  // Like replay's unwritable folder: an output the command cannot make is the caller's to fix.
  // The picture is not needed after: its rows are packed in its own pixels.
  const bool written = IsSvgName(path) ? WritePlotSvg(path, picture.model, &error)
                                       : WriteIndexedPng(path, std::move(picture.image), &error);
  if (!written) return Fail(ExitStatus::kUsage, error);
  return StatusCode(ExitStatus::kStopped);
}

}  // namespace traccia
