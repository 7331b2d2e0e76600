// SPDX-License-Identifier: GPL-2.0-or-later
#include "exports/wav_file.h"

namespace traccia {

namespace {

// Builds a whole WAV file in one string: a 44-byte header written field by field, lowest byte
// first, then the samples. The sizes in it come from the sample count beforehand, so no field is
// patched afterwards.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WavFile(std::span<const int16_t> samples, int channels, int rate) {
  constexpr int kBytesPerSample = 2;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size counts what follows it: the 36 header bytes left, plus the data.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);  // the fmt chunk's size
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, uint32_t(channels), 2);
  PutLittleEndian(out, uint32_t(rate), 4);
  PutLittleEndian(out, uint32_t(rate * channels * kBytesPerSample), 4);  // bytes a second
  PutLittleEndian(out, uint32_t(channels * kBytesPerSample), 2);         // bytes a frame
  PutLittleEndian(out, 8 * kBytesPerSample, 2);
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  const std::size_t header = out.size();
  out.resize(header + dataBytes);
  char* at = out.data() + header;
  for (int16_t sample : samples) {
    // Made unsigned so that the shift brings in no sign bits: -1 is 0xFFFF, stored as FF FF.
    const auto bits = static_cast<uint16_t>(sample);
    *at++ = static_cast<char>(bits & 0xFF);
    *at++ = static_cast<char>(bits >> 8);
  }
  return out;
}

}  // namespace traccia
