// SPDX-License-Identifier: GPL-2.0-or-later
#include "evaluator/evaluate.h"

#include "evaluator/evaluation_state.h"

namespace traccia {

// The prepared text: blanks removed wherever they stand ('1 000' is 1000), a to z upper-cased
// (nothing else: the accented letters stay), a leading '.' given a '0', then one leading '+'
// dropped. The text is never cut, whatever its length.
EvaluationState::EvaluationState(std::string_view text) : Source(text) {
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
  FirstFault = Fault();
  ScanPosition = 0;
  NextChar();
  Evaluation result;
  result.value = ParseExpression();
  result.Unconsumed = CurrentChar != kEndMarker;
  result.Valid = Valid;
  if (result.Unconsumed && FirstFault.kind == FaultKind::kNone) {
    FirstFault.kind = FaultKind::kUnexpectedCharacter;
    FirstFault.position = ScanPosition;
  }
  result.fault = FirstFault;
  if (result.fault.kind != FaultKind::kNone) result.fault.position = SourcePosition(result.fault.position);
  return result;
}

// The character of Source that became Text's character at position, undoing the preparation;
// past Text's end, past Source's. Walked only for a fault, so the preparation keeps no map.
std::size_t EvaluationState::SourcePosition(std::size_t position) const {
  const std::size_t first = Source.find_first_not_of(' ');
  const char front = first == std::string_view::npos ? kEndMarker : Source[first];
  std::size_t wanted = position;  // the how-manieth character of Source other than a blank
  if (front == '.') wanted = position <= 1 ? 1 : position - 1;  // the '0' put before it
  if (front == '+') wanted = position + 1;                      // the '+' dropped
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Source.size(); ++i) {
    if (Source[i] == ' ') continue;
    if (++kept == wanted) return i + 1;
  }
  return Source.size() + 1;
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
