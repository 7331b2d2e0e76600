#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devices/key.h"

namespace traccia {

// One step of a replay script: a key to type, or a snapshot to take when the program next waits.
struct ScriptStep {
  bool snap = false;
  Key key;
  std::string snapName;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::string error;  // empty when the script is well formed
  int errorLine = 0;  // 1-based; the column counts characters
  int errorColumn = 0;
};

// UTF-8 text: every character is typed as its code page 437 key (one without a code page 437
// form as a key without a character), a line end (LF or CRLF) is Enter, "<<" is "<", and
// <Esc> <Enter> <Left> <Right> <Up> <Down> <Backspace> <Tab> <F1>..<F10> <snap NAME> are
// named steps, NAME made of letters, digits, '-' and '_'.
KeyScript ParseKeyScript(std::string_view text);

}  // namespace traccia
