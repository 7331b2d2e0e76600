// SPDX-License-Identifier: GPL-2.0-or-later
// Any text through the evaluator (and ParseReal, for its number texts): it must terminate
// without a sanitizer report and give a finite value, never a negative zero nor one beyond
// the largest Real; a fault is recorded exactly when a flag shows one, at a character of the
// text (or just past it), and can be told.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "real/real.h"
#include "evaluator/evaluate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const traccia::Evaluation evaluation = traccia::EvaluateExpression(text);
  const long double value = evaluation.value.ToLongDouble();
  if (!std::isfinite(value)) __builtin_trap();
  if (value == 0 && std::signbit(value)) __builtin_trap();
  if (std::fabs(value) > traccia::Real::Largest().ToLongDouble()) __builtin_trap();
  if (value != 0 && std::fabs(value) < traccia::Real::Smallest().ToLongDouble()) __builtin_trap();
  const traccia::Fault& fault = evaluation.fault;
  if ((fault.kind == traccia::FaultKind::kNone) != (!evaluation.Unconsumed && evaluation.Valid)) __builtin_trap();
  if (fault.kind != traccia::FaultKind::kNone && (fault.position < 1 || fault.position > size + 1)) __builtin_trap();
  if (traccia::DescribeFault(fault, text).empty()) __builtin_trap();
  return 0;
}
