// SPDX-License-Identifier: GPL-2.0-or-later
#include "dialogue/sample_expressions.h"

#include "evaluator/sampler.h"
#include "dialogue/wording.h"
#include "machine/colors.h"

namespace traccia {

namespace {

using namespace colors;
constexpr int kMessagePauseMs = 5000;
}  // namespace

void SampleExpressions(TextConsole& console, DialogueState& state) {
  const SampleFailure failure = SampleCurves(state.request, state.DomainLeft, state.DomainRight);
  state.SampleError = failure.expression != 0;
  if (!state.SampleError) return;

  // One message covers a mistyped expression and a value outside the domain of definition.
  console.SetForeColor(kLightRed);
  console.MoveCursor(5, 22);
  console.WriteLine(failure.expression == 1 ? texts::kSampleError1 : texts::kSampleError2);
  console.MoveCursor(35, 23);
  console.WriteText(texts::kWait);
  console.Pause(kMessagePauseMs);
}

}  // namespace traccia
