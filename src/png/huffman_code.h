// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace traccia {

// A prefix code fitted to how often each symbol occurs, as deflate's dynamic blocks carry it
// (RFC 1951, 3.2.2): each symbol's code length, none above maxBits, 0 for a symbol that never
// occurs. The code is always complete, as every decoder takes it: where fewer than two symbols
// occur, the first that do not make up two, each of one bit.
void CodeLengths(std::span<const uint32_t> frequencies, int maxBits, std::span<uint8_t> lengths);

// The canonical codes of those lengths, each bit-reversed, since deflate writes a code from its
// first bit and its bits go out from the low end of each byte.
void CanonicalCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes);

}  // namespace traccia
