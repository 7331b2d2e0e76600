// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "real/real.h"

namespace traccia {

// The plot's own copies of what it shows: the samples, and the texts it cuts and lengthens.
struct PlotCurves {
  std::vector<Real> xs{};
  std::vector<Real> ys1{};
  std::vector<Real> ys2{};  // two curves only
  int count = 0;
  bool twoCurves = false;
  std::string title1{};  // one curve: the whole title ("y = " and the expression)
  std::string title2{};  // two curves: the second expression
  std::string xLabel{};
  std::string yLabel{};
};

}  // namespace traccia
