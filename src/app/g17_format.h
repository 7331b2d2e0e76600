// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace traccia {

// Appends value as printf's "%.17g" writes it, byte for byte (std::to_chars is defined so),
// at a fraction of printf's cost: traccia sample writes three of them per sample.
void AppendG17(std::string& text, double value);

}  // namespace traccia
