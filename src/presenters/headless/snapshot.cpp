// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/headless/snapshot.h"

#include "machine/cp437.h"
#include "png/png.h"

namespace traccia {

// Turns a display into the bytes of its snapshot files and hands them to a ReplayFiles.
// SnapshotWriter::Write first has Encode bring the stored bytes up to date, then writes them in
// the order .png, .txt, .attr, stopping at the first failure.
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
  // The exact size: two digits a cell and a line end, so 25 rows of 161 bytes make 4025.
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

bool WriteSnapshot(ReplayFiles& files, const std::string& name, const Display& display, std::string* error) {
  SnapshotWriter writer;
  return writer.Write(files, name, display, error);
}

bool SnapshotWriter::Encode(const Display& display, bool picture) {
  // The bytes serve again only if the picture choice is also the same, since png_ is empty after
  // an encoding without one.
  if (!encoded_.Changed(display) && picture_ == picture) return true;
  // Forgotten before png_ is emptied, so that a failed encoding is not taken for a finished one by
  // the next call.
  encoded_.Forget();
  png_.clear();
  if (picture && !EncodeIndexedPng(display.graphicsMode ? GraphicsImage(display) : RenderTextScreen(display), &png_)) {
    return false;
  }
  picture_ = picture;
  text_ = display.graphicsMode ? "" : TextSnapshot(display);
  attributes_ = display.graphicsMode ? "" : AttributeSnapshot(display);
  encoded_.Record(display);
  return true;
}

bool SnapshotWriter::Write(ReplayFiles& files, const std::string& name, const Display& display, std::string* error) {
  if (!Encode(display, files.KeepsPictures())) {
    *error = "cannot encode the picture of '" + name + "'";
    return false;
  }
  if (picture_ && !files.Write(name + ".png", png_, error)) return false;
  // Graphics mode has no text files; Encode left both strings empty.
  if (display.graphicsMode) return true;
  return files.Write(name + ".txt", text_, error) && files.Write(name + ".attr", attributes_, error);
}

}  // namespace traccia
