#include "dialogue/dialogue.h"

namespace traccia {

// Placeholder until the dialogue cycle is built: shows a line and waits for one key.
int RunDialogue(Devices& devices) {
  devices.console.WriteLine("traccia");
  devices.console.WaitKey();
  return devices.console.InputEnded() ? 3 : 0;
}

}  // namespace traccia
