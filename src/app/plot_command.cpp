#include <charconv>
#include <optional>

#include "app/commands.h"
#include "app/sample_request.h"
#include "dialogue/screen_texts.h"
#include "app/make_presenter.h"
#include "devices/devices.h"
#include "platform/png.h"
#include "plotter/cursor.h"
#include "plotter/plot.h"

namespace traccia {

namespace {

bool ReadCursor(const ParsedArguments& parsed, int& cursor) {
  const auto found = parsed.options.find("--cursor");
  if (found == parsed.options.end()) return true;
  const std::string& text = found->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cursor);
  return error == std::errc() && end == text.data() + text.size() && cursor >= 0 && cursor <= kSampleCount - 1;
}

// The curves as the dialogue hands them to the plot.
PlotCurves CurvesOf(const SampleRequest& request) {
  const Samples& samples = request.samples;
  const std::string xLabel(texts::kXAxisLabel), yLabel(texts::kYAxisLabel);
  if (request.twoCurves) {
    return TwoCurvePlot(samples.XSamples, samples.YSamples1, samples.YSamples2, kSampleCount, request.expression1,
                        request.expression2, xLabel, yLabel);
  }
  return OneCurvePlot(samples.XSamples, samples.YSamples1, kSampleCount,
                      std::string(texts::kPlotTitleLead) + request.expression1, xLabel, yLabel);
}

}  // namespace

// The picture of the interactive plot with the crosshair on sample K, as an indexed PNG.
int RunPlotCommand(const std::vector<std::string>& args) {
  const ParsedArguments parsed = ParseArguments(args, {"--from", "--to", "--cursor", "-o"});
  int cursor = MiddleSample(kSampleCount);
  if (parsed.error.empty() && !ReadCursor(parsed, cursor)) {
    return Fail(ExitStatus::kUsage, "--cursor must be a sample number from 0 to " + std::to_string(kSampleCount - 1));
  }
  if (parsed.error.empty() && parsed.options.count("-o") == 0) return Fail(ExitStatus::kUsage, "missing -o FILE.png");
  SampleRequest request;
  std::string error;
  if (!SampleFromArguments(parsed, &request, &error)) return Fail(ExitStatus::kUsage, error);
  PresenterRequest silent;
  silent.kind = PresenterKind::kSilent;
  std::unique_ptr<Presenter> presenter = MakePresenter(std::move(silent), &error);
  Devices devices(*presenter);
  DrawPlotOnSample(devices.graphics, CurvesOf(request), cursor);
  const std::string& path = parsed.options.at("-o");
  // Like replay's unwritable folder: an output the command cannot make is the caller's to fix.
  if (!WriteIndexedPng(path, GraphicsImage(devices.display))) return Fail(ExitStatus::kUsage, "cannot write " + path);
  return StatusCode(ExitStatus::kStopped);
}

}  // namespace traccia
