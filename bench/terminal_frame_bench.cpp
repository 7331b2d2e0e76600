// SPDX-License-Identifier: GPL-2.0-or-later
// Key to frame: how long the terminal presenter takes from a crosshair key to the new frame
// fully written to the terminal. The real program runs on a pseudo-terminal; a key goes in,
// and the time is taken when the end of the frame's synchronized output comes out. kitty and
// sixel draw the 640 x 480 plot on 80 x 31 cells of 8 x 16 pixels; symbols draw it in the
// cells of 80 x 25 and of 200 x 60, on all cores and with the program and the bench on one
// (core 0). Then, in process, what making the picture or the cells alone costs. Run by hand:
// traccia_terminal_bench [PROGRAM] [KEYS].
#include <poll.h>
#include <sched.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "machine/devices.h"
#include "plotter/plot.h"
#include "presenters/headless/silent_presenter.h"
#include "presenters/terminal/cell_plot.h"
#include "presenters/terminal/picture_frame.h"
#include "real/real_text.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kFrameEnd = "\x1b[?2026l";

struct Child {
  pid_t pid = -1;
  int master = -1;
  std::string output;  // everything read that has not been matched yet
  std::size_t received = 0;  // every byte read
};

struct Run {
  const char* graphics;
  int columns, rows;
  bool oneCore;
};

// The process on core 0 alone, or on every core it may use at start.
void Pin(bool oneCore, const cpu_set_t& all) {
  cpu_set_t first;
  CPU_ZERO(&first);
  CPU_SET(0, &first);
  if (sched_setaffinity(0, sizeof(cpu_set_t), oneCore ? &first : &all) != 0) std::perror("sched_setaffinity");
}

Child Start(const std::string& program, const Run& run, const cpu_set_t& all) {
  winsize size{};
  size.ws_col = (unsigned short)run.columns;
  size.ws_row = (unsigned short)run.rows;
  size.ws_xpixel = (unsigned short)(8 * run.columns);
  size.ws_ypixel = (unsigned short)(16 * run.rows);
  Child child;
  const std::string graphics = run.graphics;
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    Pin(run.oneCore, all);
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
    child.received += std::size_t(count);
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
  double bytes = 0;  // written to the terminal for a step, median
};

Figures Summary(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return {};
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

// Key to frame written, through the real program.
bool MeasureProgram(const std::string& program, const Run& run, int keys, const cpu_set_t& all, Figures* figures) {
  Pin(run.oneCore, all);
  Child child = Start(program, run, all);
  if (child.pid < 0) return false;
  Type(child, "1\rsin(w)\r-3\r3\r");
  // The plot's first frame: its picture, or its readout in the cells.
  const std::string graphics = run.graphics;
  const char* shown = graphics == "kitty" ? "\x1b_G" : graphics == "sixel" ? "\x1bP" : "ascissa =";
  if (!ReadUntil(child, shown)) return false;
  Drain(child, 300);
  std::vector<double> ms, bytes;
  for (int i = 0; i < keys; ++i) {
    // Right then Left, so that the crosshair stays clear of the ends, where it beeps.
    const auto start = Clock::now();
    const std::size_t before = child.received - child.output.size();
    Type(child, i % 2 == 0 ? "\x1b[C" : "\x1b[D");
    if (!ReadUntil(child, kFrameEnd)) break;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    bytes.push_back(double(child.received - child.output.size() - before));
  }
  Type(child, "\x03");
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.master);
  Pin(false, all);
  *figures = Summary(ms);
  figures->bytes = Summary(bytes).median;
  return int(ms.size()) == keys;
}

// The picture or the cells alone, in process.
Figures MeasureEncoding(const Run& run, int rounds) {
  const std::string graphics = run.graphics;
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
          traccia::DrawCellPlot(devices.display.plot, run.columns, run.rows - 1, traccia::CellCharacters::kUnicode);
      if (cells.empty()) std::abort();
    } else {
      const traccia::IndexedImage frame = traccia::GraphicsImage(devices.display);
      std::string out, error;
      using traccia::PictureProtocol;
      const traccia::ProtocolPlan plan{graphics == "kitty" ? PictureProtocol::kKitty : PictureProtocol::kSixel, false};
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
  cpu_set_t all;
  if (sched_getaffinity(0, sizeof all, &all) != 0) return 1;
  std::printf("key to frame written, %d keys (ms)\n", keys);
  std::printf("%-8s %-9s %-6s %8s %8s %8s %8s   alone: %8s %8s\n", "", "cells", "cores", "median", "p90", "worst",
              "bytes", "median", "p90");
  const Run runs[] = {
      {"kitty", 80, 31, false},    {"sixel", 80, 31, false},    {"symbols", 80, 25, false},
      {"symbols", 80, 25, true},   {"symbols", 200, 60, false}, {"symbols", 200, 60, true},
  };
  bool ok = true;
  for (const Run& run : runs) {
    Figures whole;
    const bool measured = MeasureProgram(program, run, keys, all, &whole);
    ok = ok && measured;
    const Figures alone = MeasureEncoding(run, keys);
    const std::string cells = std::to_string(run.columns) + " x " + std::to_string(run.rows);
    std::printf("%-8s %-9s %-6s %8.3f %8.3f %8.3f %8.0f   %15.3f %8.3f%s\n", run.graphics, cells.c_str(),
                run.oneCore ? "one" : "all", whole.median, whole.p90, whole.worst, whole.bytes, alone.median, alone.p90,
                measured ? "" : "  (the program stopped early)");
  }
  return ok ? 0 : 1;
}
