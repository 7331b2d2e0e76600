// SPDX-License-Identifier: GPL-2.0-or-later
#include "dialogue/dialogue.h"

#include "dialogue/curves_to_plot.h"
#include "dialogue/dialogue_state.h"
#include "dialogue/sample_expressions.h"
#include "dialogue/wording.h"
#include "dialogue/screens.h"
#include "machine/colors.h"
#include "plotter/plot.h"

namespace traccia {

namespace {

using namespace colors;

constexpr int kQuestionRow = 24;

}  // namespace

ExitStatus RunDialogue(Devices& devices) {
  TextConsole& console = devices.console;
  DialogueState state;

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

      Plot(devices, CurvesToPlot(state.request));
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
