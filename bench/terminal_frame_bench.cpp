// SPDX-License-Identifier: GPL-2.0-or-later
// Key to frame: how long the terminal presenter takes from a crosshair key to the new frame
// fully written to the terminal, for kitty, sixel and symbols, on a 640 x 480 plot. The real
// program runs on a pseudo-terminal of 80 x 31 cells of 8 x 16 pixels; a key goes in, and the
// time is taken when the end of the frame's synchronized output comes out. Then, in process,
// what encoding alone costs. Run by hand: traccia_terminal_bench [PROGRAM] [KEYS].
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "plotter/plot.h"
#include "presenters/headless/silent_presenter.h"
#include "presenters/terminal/picture_frame.h"
#include "presenters/terminal/cell_plot.h"
#include "real/real_text.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kFrameEnd = "\x1b[?2026l";

struct Child {
  pid_t pid = -1;
  int master = -1;
  std::string output;  // everything read that has not been matched yet
};

Child Start(const std::string& program, const std::string& graphics) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 31;
  size.ws_xpixel = 640;
  size.ws_ypixel = 496;
  Child child;
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), "--display=terminal", ("--graphics=" + graphics).c_str(), nullptr);
    _exit(127);
  }
  return child;
}

// Reads until text has come after what was read before; false at the end of output.
bool ReadUntil(Child& child, const std::string& text) {
  for (;;) {
    if (const std::size_t at = child.output.find(text); at != std::string::npos) {
      child.output.erase(0, at + text.size());
      return true;
    }
    pollfd watched{child.master, POLLIN, 0};
    if (poll(&watched, 1, 10000) <= 0) return false;
    char bytes[65536];
    const ssize_t count = read(child.master, bytes, sizeof bytes);
    if (count <= 0) return false;
    child.output.append(bytes, std::size_t(count));
    // Only the tail can still hold the start of the text.
    if (child.output.size() > (1u << 20)) child.output.erase(0, child.output.size() - text.size());
  }
}

// Reads until the program has been quiet for quietMs: it waits for a key.
void Drain(Child& child, int quietMs) {
  pollfd watched{child.master, POLLIN, 0};
  char bytes[65536];
  while (poll(&watched, 1, quietMs) > 0 && read(child.master, bytes, sizeof bytes) > 0) {
  }
  child.output.clear();
}

void Type(const Child& child, const std::string& keys) {
  if (write(child.master, keys.data(), keys.size()) != ssize_t(keys.size())) std::perror("write");
}

struct Figures {
  double median = 0, p90 = 0, worst = 0;
};

Figures Summary(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return {};
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

// Key to frame written, through the real program.
bool MeasureProgram(const std::string& program, const std::string& graphics, int keys, Figures* figures) {
  Child child = Start(program, graphics);
  if (child.pid < 0) return false;
  Type(child, "1\rsin(w)\r-3\r3\r");
  Drain(child, 500);  // the dialogue and the plot's first frame
  std::vector<double> ms;
  for (int i = 0; i < keys; ++i) {
    // Right then Left, so that the crosshair stays clear of the ends, where it beeps.
    const auto start = Clock::now();
    Type(child, i % 2 == 0 ? "\x1b[C" : "\x1b[D");
    if (!ReadUntil(child, kFrameEnd)) break;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Type(child, "\x03");
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.master);
  *figures = Summary(ms);
  return int(ms.size()) == keys;
}

// Encoding alone, in process.
Figures MeasureEncoding(const std::string& graphics, int rounds) {
  traccia::SilentPresenter presenter;
  traccia::Devices devices(presenter);
  traccia::PlotCurves curves;
  curves.count = 201;
  for (int i = 0; i < curves.count; ++i) {
    const traccia::Real x = traccia::ParseReal("-3").value + traccia::Real::FromInt(i) * traccia::ParseReal("0.03").value;
    curves.xs.push_back(x);
    curves.ys1.push_back(x * x);
  }
  curves.title1 = "y = w^2";
  curves.xLabel = "w ";
  curves.yLabel = "y ";
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    traccia::DrawPlotOnSample(devices.graphics, curves, 100 + i % 2);
    const auto start = Clock::now();
    if (graphics == "symbols") {
      const std::vector<traccia::SymbolCell> cells =
          traccia::DrawCellPlot(devices.display.plot, 80, 30, traccia::CellCharacters::kUnicode);
      if (cells.empty()) std::abort();
    } else {
      const traccia::IndexedImage frame = traccia::GraphicsImage(devices.display);
      std::string out, error;
      const traccia::GraphicsPlan plan{graphics == "kitty" ? traccia::Graphics::kKitty : traccia::Graphics::kSixel, false};
      if (!traccia::PictureFrame(frame, plan, {80, 30, 640, 480}, &out, &error)) std::abort();
    }
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Summary(ms);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : TRACCIA_BINARY;
  const int keys = argc > 2 ? std::atoi(argv[2]) : 200;
  std::printf("key to frame written, %d keys, 640 x 480 plot on 80 x 31 cells of 8 x 16 (ms)\n", keys);
  std::printf("%-8s %8s %8s %8s   encoding alone: %8s %8s\n", "", "median", "p90", "worst", "median", "p90");
  bool ok = true;
  for (const char* graphics : {"kitty", "sixel", "symbols"}) {
    Figures whole;
    const bool measured = MeasureProgram(program, graphics, keys, &whole);
    ok = ok && measured;
    const Figures encoding = MeasureEncoding(graphics, keys);
    std::printf("%-8s %8.2f %8.2f %8.2f   %23.2f %8.2f%s\n", graphics, whole.median, whole.p90, whole.worst,
                encoding.median, encoding.p90, measured ? "" : "  (the program stopped early)");
  }
  return ok ? 0 : 1;
}
