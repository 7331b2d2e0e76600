// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The expressions that the sampling figures are measured on, shared by traccia's benchmark
// and the muparser peer's (bench/muparser_peer.cpp), each in its own syntax: the same
// functions of w, sampled at the 201 abscissae from -3 to 3.
namespace bench {

struct BenchExpression {
  const char* name;
  const char* traccia;
  const char* muparser;
};

inline constexpr BenchExpression kBenchExpressions[] = {
    {"Sine", "sin(w)", "sin(w)"},
    {"SinePowerSum", "sin(w)*w^2+1", "sin(w)*w^2+1"},
    // 126 characters, the longest line the dialogue takes.
    {"Long",
     "w^3-2*w^2+SIN(w)/(1+w*w)+EXP(-w)*COS(2*w)+LN(ABS(w)+1)+SQRT(w*w+4)*ARCTAN(w/2)-TAN(w/4)*COS(w)+SIN(3*w)^2/"
     "(2+COS(w))+SQR(w)/10",
     "w^3-2*w^2+sin(w)/(1+w*w)+exp(-w)*cos(2*w)+ln(abs(w)+1)+sqrt(w*w+4)*atan(w/2)-tan(w/4)*cos(w)+sin(3*w)^2/"
     "(2+cos(w))+(w)^2/10"},
};

inline constexpr double kBenchLeft = -3, kBenchRight = 3;
inline constexpr int kBenchSamples = 201;

}  // namespace bench
