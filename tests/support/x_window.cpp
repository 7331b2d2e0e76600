// SPDX-License-Identifier: GPL-2.0-or-later
// x_window close ID | x_window pixels ID FILE: what the window tests do to a program's X window
// on a server with no window manager. close asks it to close as its title bar's close button
// does (WM_DELETE_WINDOW); pixels writes its picture as RGB bytes, row by row. Both only talk to
// the server, never grab it, so a program that is drawing at that moment cannot be stalled.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int Shift(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

int Pixels(Display* display, Window window, const char* path) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return 3;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return 3;
  std::vector<unsigned char> rgb;
  rgb.reserve(std::size_t(attributes.width) * attributes.height * 3);
  const unsigned long masks[] = {image->red_mask, image->green_mask, image->blue_mask};
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      for (unsigned long mask : masks) rgb.push_back(static_cast<unsigned char>((pixel & mask) >> Shift(mask)));
    }
  XDestroyImage(image);
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return 1;
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
  const bool pixels = argc == 4 && std::strcmp(argv[1], "pixels") == 0;
  if (!close && !pixels) {
    std::fputs("usage: x_window close WINDOW-ID | x_window pixels WINDOW-ID FILE\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x_window: cannot open the display\n", stderr);
    return 1;
  }
  const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  const int status = close ? Close(display, window) : Pixels(display, window, argv[3]);
  XCloseDisplay(display);
  return status;
}
