// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace traccia {

// The colour numbers of the standard 16-colour PC palette that the screens use.
namespace colors {
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kLightBlue = 9;
constexpr int kLightRed = 12;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
}  // namespace colors

}  // namespace traccia
