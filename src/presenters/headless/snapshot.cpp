#include "presenters/headless/snapshot.h"

#include <cstdio>

#include "devices/cp437.h"
#include "platform/png.h"

namespace traccia {

namespace {
bool WriteTextFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}
}  // namespace

std::string TextSnapshot(const Display& display) {
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      AppendUtf8(text, Cp437ToUnicode(display.Cell(column, row).character));
    }
    text += '\n';
  }
  return text;
}

std::string AttributeSnapshot(const Display& display) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(kTextRows * (2 * kTextColumns + 1));
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      uint8_t attribute = display.Cell(column, row).attribute;
      text += kHex[attribute >> 4];
      text += kHex[attribute & 0x0F];
    }
    text += '\n';
  }
  return text;
}

bool WriteSnapshot(const std::string& dir, const std::string& name, const Display& display) {
  const std::string base = dir + "/" + name;
  if (display.graphicsMode) return WriteIndexedPng(base + ".png", GraphicsImage(display));
  bool written = WriteIndexedPng(base + ".png", RenderTextScreen(display));
  written = WriteTextFile(base + ".txt", TextSnapshot(display)) && written;
  return WriteTextFile(base + ".attr", AttributeSnapshot(display)) && written;
}

}  // namespace traccia
