// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace traccia {

// The two checksums a PNG carries: CRC-32 (ISO 3309, as in every chunk) and Adler-32 (RFC 1950,
// ending the zlib stream of the image). Each continues from the value of the bytes before;
// the value of no bytes is 0 for the CRC and 1 for Adler-32.
uint32_t Crc32(uint32_t crc, const unsigned char* bytes, std::size_t size);
uint32_t Adler32(uint32_t adler, const unsigned char* bytes, std::size_t size);

}  // namespace traccia
