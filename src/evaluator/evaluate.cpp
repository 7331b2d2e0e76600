// SPDX-License-Identifier: GPL-2.0-or-later
#include "evaluator/evaluate.h"

#include "evaluator/evaluation_state.h"

namespace traccia {

// The prepared text: blanks removed wherever they stand ('1 000' is 1000), a to z upper-cased
// (nothing else: the accented letters stay), a leading '.' given a '0', then one leading '+'
// dropped. The text is never cut, whatever its length.
EvaluationState::EvaluationState(std::string_view text) {
  Text.reserve(text.size() + 1);
  for (char c : text) {
    if (c == ' ') continue;
    Text.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (!Text.empty() && Text.front() == '.') Text.insert(Text.begin(), '0');
  if (!Text.empty() && Text.front() == '+') Text.erase(Text.begin());
}

Evaluation EvaluationState::Run() {
  // The faults met here all become a cleared Valid; the caller's own status is left alone.
  const RealFaultScope faults;
  Valid = true;
  ScanPosition = 0;
  NextChar();
  Evaluation result;
  result.value = ParseExpression();
  result.Unconsumed = CurrentChar != kEndMarker;
  result.Valid = Valid;
  return result;
}

// Advances by one character, passing over blanks; past the end the end marker stays current.
void EvaluationState::NextChar() {
  do {
    ++ScanPosition;
    CurrentChar = ScanPosition > Text.size() ? kEndMarker : Text[ScanPosition - 1];
  } while (CurrentChar == ' ');
}

Evaluation EvaluateExpression(std::string_view text) { return EvaluationState(text).Run(); }

}  // namespace traccia
