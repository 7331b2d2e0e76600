// SPDX-License-Identifier: GPL-2.0-or-later
#include "dialogue/screens.h"

#include <string>
#include <string_view>

#include "real/real_text.h"
#include "dialogue/wording.h"
#include "machine/colors.h"

namespace traccia {

namespace {

using namespace colors;

// Main window rows of the questions.
constexpr int kCurvesRow = 13;
// Each expression takes two rows, prompt and answer: 15 and 16 for the first, 17 and 18 for the
// second, which puts the heading of the domain on 19.
constexpr int kExpression1Row = 15;
constexpr int kExpression2Row = 17;
constexpr int kDomainHeadingRow = 19;
constexpr int kDomainRow = 20;
// The left prompt fills columns 2 to 12 of the shared row, leaving 13 to 39 for its answer.
constexpr int kRightColumn = 40;

// The prompt on its row, " y = " and the answer on the next; an empty answer is asked again.
bool AskExpression(TextConsole& console, int row, std::string_view prompt, std::string& expression) {
  std::string answer;
  while (answer.empty()) {
    // Set on each pass, because a refused answer leaves the text yellow.
    console.SetForeColor(kWhite);
    console.MoveCursor(1, row);
    console.WriteLine(prompt);
    console.SetForeColor(kYellow);
    console.WriteText(texts::kExpressionLead);
    answer = console.ReadLine(255);
    if (console.InputEnded()) return false;
  }
  // Reached only with an accepted answer: when input ends, the caller's expression keeps its
  // former value.
  expression = answer;
  return true;
}

// Uses the same rows and colors as AskExpression, so a kept expression appears where it was typed.
void ShowExpression(TextConsole& console, int row, std::string_view prompt, const std::string& expression) {
  console.SetForeColor(kWhite);
  console.MoveCursor(1, row);
  console.WriteLine(prompt);
  console.SetForeColor(kYellow);
  console.WriteText(texts::kExpressionLead);
  console.WriteText(expression);
}

}  // namespace

void ShowTitleScreen(TextConsole& console) {
  console.SetTextWindow(1, 1, 80, 1);
  console.SetBackColor(kRed);
  console.ClearWindow();
  console.SetForeColor(kBlack);
  console.WriteText(texts::kBanner);

  // Selected last, so this window stays in force for the questions; its row 1 is screen row 2,
  // hence row 13 is screen row 14.
  console.SetTextWindow(1, 2, 80, 25);
  console.SetBackColor(kBlue);
  console.ClearWindow();
  console.SetForeColor(kWhite);
  // With this blank line the title falls on row 2 and the eight help lines on rows 4 to 11, just
  // clear of the first question on row 13. A further help line would use up the gap.
  console.WriteLine("");
  console.WriteLine(texts::kTitle);
  console.WriteLine("");
  for (std::string_view line : texts::kHelpLines) console.WriteLine(line);
}

bool AskCurvesAndExpressions(TextConsole& console, DialogueState& state) {
  // The answer with an "a" appended, cut to two characters: 1, 2, 1abc and 2a are taken.
  do {
    console.SetForeColor(kWhite);
    console.MoveCursor(1, kCurvesRow);
    console.DeleteLine();
    console.WriteText(texts::kCurvesQuestion);
    console.SetForeColor(kYellow);
    // An empty line gives "a" and 12 gives "12", both refused. The appended letter also guarantees
    // that the string is never empty.
    state.CurveChoice = (console.ReadLine(2) + "a").substr(0, 2);
    if (console.InputEnded()) return false;
  } while (state.CurveChoice != "1a" && state.CurveChoice != "2a");
  // The screens test CurveChoice while CurvesToPlot tests request.twoCurves, so the two must
  // change together.
  state.request.twoCurves = TwoCurves(state);

  if (!AskExpression(console, kExpression1Row, texts::kExpression1Prompt, state.request.Expression1)) return false;
  // Expression2 may still hold text from an earlier pass; it is neither cleared nor shown while
  // one curve is chosen.
  if (!TwoCurves(state)) return true;
  return AskExpression(console, kExpression2Row, texts::kExpression2Prompt, state.request.Expression2);
}

void ShowExpressions(TextConsole& console, const DialogueState& state) {
  ShowExpression(console, kExpression1Row, texts::kExpression1Prompt, state.request.Expression1);
  if (TwoCurves(state)) ShowExpression(console, kExpression2Row, texts::kExpression2Prompt, state.request.Expression2);
}

bool AskDomain(TextConsole& console, DialogueState& state) {
  console.SetForeColor(kWhite);
  console.MoveCursor(1, kDomainHeadingRow);
  console.WriteLine(texts::kDomainHeading);

  // Both ends are typed before either is read; any rejection asks both again, the row erased.
  ParsedReal left;
  ParsedReal right;
  do {
    console.SetForeColor(kWhite);
    console.MoveCursor(2, kDomainRow);
    console.DeleteLine();
    console.WriteText(texts::kLeftPrompt);
    console.SetForeColor(kYellow);
    state.DomainLeftText = console.ReadLine(255);
    if (console.InputEnded()) return false;

    console.SetForeColor(kWhite);
    console.MoveCursor(kRightColumn, kDomainRow);
    console.WriteText(texts::kRightPrompt);
    console.SetForeColor(kYellow);
    state.DomainRightText = console.ReadLine(255);
    if (console.InputEnded()) return false;

    // A position of 0 means the text was read as a number. The values are stored before the check,
    // so they are usable only after a return of true; equal ends, such as 1 and 1, are refused
    // too.
    left = ParseReal(state.DomainLeftText);
    right = ParseReal(state.DomainRightText);
    state.DomainLeft = left.value;
    state.DomainRight = right.value;
  } while (left.position != 0 || right.position != 0 || !(state.DomainRight > state.DomainLeft));
  return true;
}

}  // namespace traccia
