#pragma once

namespace traccia {

// SDL and the ALSA library it opens write their complaints (no sound card, a missing
// configuration) on standard error, which is the user's terminal. These silence them.
void SilenceSdlLog();
void SilenceAlsaErrors();

}  // namespace traccia
