// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "devices/display.h"
#include "devices/graphics_screen.h"
#include "devices/presenter.h"
#include "devices/text_console.h"

namespace traccia {

// The machine the program runs on: one display shown by a presenter, written by the text
// console and the graphics screen.
struct Devices {
  explicit Devices(Presenter& presenter) : console(display, presenter), graphics(display) {}

  Display display;
  TextConsole console;
  GraphicsScreen graphics;
};

}  // namespace traccia
