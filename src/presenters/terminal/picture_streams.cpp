// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/picture_streams.h"

#include <algorithm>

namespace traccia {

namespace {
// Turns PNG bytes into the escape sequences by which a terminal draws or removes a picture.
// KittyPicture and Iterm2Picture both send the PNG through Base64, so that no payload byte can be
// a control character that ends the sequence early. ForTmux wraps a sequence that is already
// complete. Nothing is kept between calls or written to the terminal: the caller gets a string.
constexpr std::size_t kKittyChunk = 4096;  // the largest chunk the protocol allows
}  // namespace

std::string Base64(std::string_view data) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  const std::size_t size = data.size();
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Each started group of three bytes becomes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  text.reserve((size + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const uint32_t group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    // "foo" is 0x666F6F: the shifts 18, 12, 6 and 0 give the digits 25, 38, 61 and 47, "Zm9v".
    for (int shift = 18; shift >= 0; shift -= 6) text += kDigits[group >> shift & 0x3F];
  }
  if (const std::size_t rest = size - i; rest > 0) {
    const uint32_t group = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
    text += kDigits[group >> 18 & 0x3F];
    text += kDigits[group >> 12 & 0x3F];
    text += rest == 2 ? kDigits[group >> 6 & 0x3F] : '=';
    text += '=';
  }
  return text;
}

std::string KittyPicture(std::string_view png, const PictureArea& area, uint32_t id, int z) {
  const std::string payload = Base64(png);
  std::string out;
  out.reserve(payload.size() + payload.size() / kKittyChunk * 16 + 96);
  // An empty payload still makes one chunk, because start == 0 lets the first pass run.
  for (std::size_t start = 0; start < payload.size() || start == 0; start += kKittyChunk) {
    const std::size_t length = std::min(kKittyChunk, payload.size() - start);
    // 5000 characters go out as 4096 with m=1, then 904 with m=0, which tells the terminal that
    // the picture is complete.
    const bool last = start + length >= payload.size();
    out += "\x1b_G";
    if (start == 0) {
      out += "a=T,f=100,i=" + std::to_string(id) + ",C=1,q=2,c=" + std::to_string(area.columns) +
             ",r=" + std::to_string(area.rows) + "," + (z != 0 ? "z=" + std::to_string(z) + "," : std::string());
    }
    out += last ? "m=0;" : "m=1;";
    out.append(payload, start, length);
    out += "\x1b\\";
    if (last) break;
  }
  return out;
}

std::string KittyDelete(uint32_t id) { return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\"; }

std::string Iterm2Picture(std::string_view png, const PictureArea& area) {
  return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) + ";width=" + std::to_string(area.columns) +
         ";height=" + std::to_string(area.rows) + ";preserveAspectRatio=0:" + Base64(png) + "\a";
}

std::string ForTmux(std::string_view sequence) {
  std::string out = "\x1bPtmux;";
  out.reserve(sequence.size() + 16);
  for (char c : sequence) {
    if (c == '\x1b') out += '\x1b';  // every ESC inside is doubled
    out += c;
  }
  return out + "\x1b\\";
}

}  // namespace traccia
