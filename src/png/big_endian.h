// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace traccia {

// A 32-bit number as PNG's chunks and the zlib stream hold it, the most significant byte first.
inline void PutBigEndian(uint32_t value, unsigned char* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

}  // namespace traccia
