#pragma once

#include "platform/display.h"
#include "platform/graphics_screen.h"
#include "platform/presenter.h"
#include "platform/text_console.h"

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
