#pragma once

#include <cstdint>
#include <string>

#include "real/real.h"
#include "evaluator/sampler.h"

namespace traccia {

// Everything the dialogue cycle keeps from one question to the next; one record, owned by the
// cycle and handed to each screen.
struct DialogueState {
  int SampleCount = kSampleCount;
  std::string XAxisLabel;
  std::string YAxisLabel;
  std::string CurveChoice;  // "1a" or "2a" once answered
  std::string Expression1;
  std::string Expression2;  // asked and used only for two curves; otherwise keeps what it held
  std::string DomainLeftText;
  std::string DomainRightText;
  Real DomainLeft;
  Real DomainRight;
  uint8_t ChangeDomainAnswer = 'N';
  uint8_t ContinueAnswer = 'S';
  bool SampleError = false;
  Samples samples;  // SampleStep, XSamples, YSamples1, YSamples2
};

inline bool TwoCurves(const DialogueState& state) { return state.CurveChoice == "2a"; }

// Only N or n means no: every other answer, an empty line included, means yes.
inline bool IsNo(uint8_t answer) { return answer == 'N' || answer == 'n'; }

}  // namespace traccia
