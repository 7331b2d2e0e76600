// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// One line of a table of evaluations, for the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "real/real.h"
#include "evaluator/evaluate.h"

namespace traccia {

struct EvaluationCase {
  std::string text;
  long double value;
  bool Unconsumed;
  bool Valid;
  // 0: the value is exactly the Real nearest to the one given; otherwise the relative error allowed.
  long double tolerance = 0;
};

inline void ExpectEvaluation(const EvaluationCase& expected) {
  const std::string& text = expected.text;
  SCOPED_TRACE(text.size() <= 60 ? "text '" + text + "'"
                                 : "text '" + text.substr(0, 60) + "...' of " + std::to_string(text.size()) + " characters");
  const Evaluation evaluation = EvaluateExpression(text);
  const long double value = evaluation.value.ToLongDouble();
  ASSERT_TRUE(std::isfinite(value));
  if (expected.tolerance == 0) {
    EXPECT_EQ(value, Real::FromLongDouble(expected.value).ToLongDouble());
    EXPECT_FALSE(std::signbit(value) && value == 0) << "negative zero";
  } else {
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(expected.value),
                static_cast<double>(expected.tolerance * std::fabs(expected.value)));
  }
  EXPECT_EQ(evaluation.Unconsumed, expected.Unconsumed);
  EXPECT_EQ(evaluation.Valid, expected.Valid);
}

// One line of a table whose value is formed by Real operations in a set order.
struct FormulaCase {
  const char* text;
  Real (*value)();
};

inline void ExpectFormula(const FormulaCase& expected) {
  const Evaluation evaluation = EvaluateExpression(expected.text);
  EXPECT_EQ(evaluation.value, expected.value()) << expected.text;
  EXPECT_FALSE(evaluation.Unconsumed) << expected.text;
  EXPECT_TRUE(evaluation.Valid) << expected.text;
}

}  // namespace traccia
