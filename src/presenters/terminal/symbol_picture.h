#pragma once

#include <vector>

#include "devices/indexed_image.h"
#include "presenters/terminal/text_screen.h"

namespace traccia {

// The frame as chafa's block and line symbols over columns x rows cells, in the terminal's 16
// colours given back as PC colours: the plot where the terminal shows no pictures.
std::vector<SymbolCell> SymbolPicture(const IndexedImage& frame, int columns, int rows);

}  // namespace traccia
