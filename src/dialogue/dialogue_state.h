// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "real/real.h"
#include "evaluator/sampler.h"

namespace traccia {

// Everything the dialogue cycle keeps from one question to the next; one record, owned by the
// cycle and handed to each screen.
struct DialogueState {
  std::string CurveChoice;  // "1a" or "2a" once answered
  CurveRequest request;     // Expression1, Expression2, and the samples (SampleStep, XSamples, ...)
  std::string DomainLeftText;
  std::string DomainRightText;
  Real DomainLeft;
  Real DomainRight;
  uint8_t ChangeDomainAnswer = 'N';
  uint8_t ContinueAnswer = 'S';
  bool SampleError = false;
};

inline bool TwoCurves(const DialogueState& state) { return state.CurveChoice == "2a"; }

// Only N or n means no: every other answer, an empty line included, means yes.
inline bool IsNo(uint8_t answer) { return answer == 'N' || answer == 'n'; }

}  // namespace traccia
