// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The plot harnesses' input after their leading bytes: EXPR1, [EXPR2,] LEFT and RIGHT, one per
// line, read as traccia plot reads its words.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/sample_request.h"
#include "check.h"

// True with the request sampled; false for a text of the wrong number of lines, or for one the
// command refuses, which it must refuse with a reason.
inline bool ReadPlotInput(std::string_view text, traccia::CurveRequest* request) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (lines.size() != 3 && lines.size() != 4) return false;
  traccia::ParsedArguments parsed;
  parsed.positionals.assign(lines.begin(), lines.end() - 2);
  parsed.options["--from"] = lines[lines.size() - 2];
  parsed.options["--to"] = lines.back();
  std::string error;
  if (!traccia::SampleFromArguments(parsed, request, &error)) {
    Check(!error.empty());
    return false;
  }
  return true;
}
