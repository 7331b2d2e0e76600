#include "dialogue/dialogue.h"

#include "dialogue/dialogue_state.h"
#include "dialogue/sample_expressions.h"
#include "dialogue/screen_texts.h"
#include "dialogue/screens.h"
#include "devices/colors.h"
#include "plotter/plot.h"

namespace traccia {

namespace {

using namespace colors;

constexpr int kQuestionRow = 24;

// The plot takes copies of everything and returns in text mode when the user leaves it.
void Plot(Devices& devices, const DialogueState& state) {
  const Samples& samples = state.samples;
  if (TwoCurves(state)) {
    PlotTwoCurves(devices, samples.XSamples, samples.YSamples1, samples.YSamples2, state.SampleCount,
                  state.Expression1, state.Expression2, state.XAxisLabel, state.YAxisLabel);
  } else {
    PlotOneCurve(devices, samples.XSamples, samples.YSamples1, state.SampleCount, std::string(texts::kPlotTitleLead) + state.Expression1,
                 state.XAxisLabel, state.YAxisLabel);
  }
}

}  // namespace

ExitStatus RunDialogue(Devices& devices) {
  TextConsole& console = devices.console;
  DialogueState state;
  state.SampleCount = kSampleCount;
  state.XAxisLabel = texts::kXAxisLabel;
  state.YAxisLabel = texts::kYAxisLabel;

  // An outer pass begins with the number of curves; an inner pass after a yes to the
  // change-domain question keeps the expressions and asks only the domain.
  for (;;) {
    state.ChangeDomainAnswer = 'N';
    for (;;) {
      console.ClearWindow();
      ShowTitleScreen(console);
      if (IsNo(state.ChangeDomainAnswer)) {
        if (!AskCurvesAndExpressions(console, state)) return ExitStatus::kInputEnded;
      } else {
        ShowExpressions(console, state);
      }
      if (!AskDomain(console, state)) return ExitStatus::kInputEnded;
      SampleExpressions(console, state);
      if (state.SampleError) continue;

      Plot(devices, state);
      if (console.InputEnded()) return ExitStatus::kInputEnded;
      ShowTitleScreen(console);
      ShowExpressions(console, state);
      console.MoveCursor(2, kQuestionRow);
      console.SetForeColor(kWhite);
      console.WriteText(texts::kChangeDomainQuestion);
      console.SetForeColor(kYellow);
      state.ChangeDomainAnswer = console.ReadAnswer();
      if (console.InputEnded()) return ExitStatus::kInputEnded;
      if (IsNo(state.ChangeDomainAnswer)) break;
    }

    ShowTitleScreen(console);  // leaves the text white
    console.MoveCursor(2, kQuestionRow);
    console.WriteText(texts::kContinueQuestion);
    console.SetForeColor(kYellow);
    state.ContinueAnswer = console.ReadAnswer();
    if (console.InputEnded()) return ExitStatus::kInputEnded;
    // The screen is left as it is.
    if (IsNo(state.ContinueAnswer)) return ExitStatus::kStopped;
  }
}

}  // namespace traccia
