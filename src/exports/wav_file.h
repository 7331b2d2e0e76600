// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace traccia {

// A WAV file of 16-bit PCM: the RIFF header, its fmt chunk and the data chunk of samples,
// frames of channels interleaved (left first), each little-endian.
std::string WavFile(std::span<const int16_t> samples, int channels, int rate);

}  // namespace traccia
