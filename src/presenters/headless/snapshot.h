#pragma once

#include <string>

#include "devices/display.h"

namespace traccia {

// The text cells as 25 lines of 80 characters in UTF-8, each ending in '\n'.
std::string TextSnapshot(const Display& display);
// The attributes as 25 lines of 80 two-digit uppercase hexadecimal numbers, background digit
// first ("1F" white on blue).
std::string AttributeSnapshot(const Display& display);

// Writes the screen as the user sees it: DIR/NAME.png (the graphics frame, or the text screen
// drawn with the text-mode font) and, in text mode, DIR/NAME.txt and DIR/NAME.attr.
// False when a file cannot be written.
bool WriteSnapshot(const std::string& dir, const std::string& name, const Display& display);

}  // namespace traccia
