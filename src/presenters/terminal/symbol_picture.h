// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "devices/indexed_image.h"
#include "presenters/terminal/text_screen.h"

typedef struct ChafaCanvasConfig ChafaCanvasConfig;
typedef struct ChafaSymbolMap ChafaSymbolMap;

namespace traccia {

// The frame as chafa's block and line symbols over columns x rows cells, in the terminal's 16
// colours given back as PC colours: the plot where the terminal shows no pictures. The
// symbol set and the canvas settings are prepared once and kept, which is most of chafa's work.
class SymbolPicture {
 public:
  SymbolPicture();
  ~SymbolPicture();
  SymbolPicture(const SymbolPicture&) = delete;
  SymbolPicture& operator=(const SymbolPicture&) = delete;

  std::vector<SymbolCell> Draw(const IndexedImage& frame, int columns, int rows);

 private:
  ChafaSymbolMap* symbols_;
  ChafaCanvasConfig* config_;
  std::vector<uint8_t> rgba_;
};

}  // namespace traccia
