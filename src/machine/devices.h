// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "machine/display.h"
#include "machine/graphics_screen.h"
#include "machine/presenter.h"
#include "machine/text_console.h"

namespace traccia {

// The machine the program runs on: one display shown by a presenter, written by the text
// console and the graphics screen.
struct Devices {
  explicit Devices(Presenter& presenter) : console(display, presenter), graphics(display) {}

  Display display;
  TextConsole console;
  GraphicsScreen graphics;
  // Each step of the plot's crosshair sounds the ordinates under it (--sonify).
  bool sonify = false;
};

}  // namespace traccia
