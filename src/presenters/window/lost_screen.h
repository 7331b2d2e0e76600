// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace traccia {

// When the X server goes (a desktop closed under a tmux session that outlives it), Xlib's own
// handler prints its message and calls exit(), which leaves a terminal in raw mode. This one
// first calls release(context) (the terminal of auto mode given back; may be null), then ends the
// program with the one line "traccia: the graphics screen was lost: ..." and status 1. It is
// installed once SDL has connected to an X server; with another video driver it does nothing.
void EndWhenTheScreenIsLost(void (*release)(void* context), void* context);

}  // namespace traccia
