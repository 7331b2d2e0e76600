// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>

namespace traccia {

// The zlib stream (RFC 1950) of an image's rows, height rows of stride bytes each, as a PNG's
// IDAT holds them. The compressor is fitted to pictures: it looks for a match only one byte
// back (a run), one row up and two rows up, and so costs one pass over the rows; the symbols
// are then coded with Huffman codes made for them, or the fixed ones where those cost less. A
// plot comes out about half the size a general compressor's fastest level makes.
//
// ZlibBound is the most bytes the stream of size input bytes can take; DeflateRows writes the
// stream to out, which has room for that many, and returns its length.
std::size_t ZlibBound(std::size_t size);
std::size_t DeflateRows(const unsigned char* rows, std::size_t stride, std::size_t height, unsigned char* out);

}  // namespace traccia
