// SPDX-License-Identifier: GPL-2.0-or-later
// traccia_window_bench [SCALE...]: the time from a crosshair key to its frame presented in the
// window (the crosshair drawn, the texture updated, the window presented), for each scale
// (default 1 and 3). Run it on a display that holds the window at the largest scale:
//   xvfb-run -s '-screen 0 2048x1536x24' build/release/traccia_window_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "machine/devices.h"
#include "dialogue/dialogue.h"
#include "presenters/window/window_presenter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMoves = 2000;

// The keys of a session that moves the crosshair back and forth, timing each move from the
// key handed to the program to the window presented with its result.
class TimedKeys : public traccia::Presenter {
 public:
  explicit TimedKeys(traccia::WindowPresenter& window) : window_(window) {
    for (char c : std::string("1\rsin(w)\r-3\r3\r")) keys_.push_back(traccia::Key::Character(uint8_t(c)));
    for (int i = 0; i < kMoves; ++i) keys_.push_back(traccia::Key::Extended(i % 2 ? 75 : 77));
    for (char c : std::string("\x1bn\rN\r")) keys_.push_back(traccia::Key::Character(uint8_t(c)));
  }

  std::optional<traccia::Key> WaitKey(const traccia::Display& display) override {
    window_.Show(display);
    if (timing_) microseconds_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start_).count());
    if (next_ == keys_.size()) return std::nullopt;
    const traccia::Key key = keys_[next_++];
    timing_ = display.graphicsMode && key.extended;
    start_ = Clock::now();
    return key;
  }
  void Sleep(int ms, const traccia::Display& display) override { window_.Sleep(ms, display); }
  void StartTone(int hz) override { window_.StartTone(hz); }
  void StopTone() override { window_.StopTone(); }

  std::vector<double> microseconds_;

 private:
  traccia::WindowPresenter& window_;
  std::vector<traccia::Key> keys_;
  std::size_t next_ = 0;
  bool timing_ = false;
  Clock::time_point start_;
};

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> scales;
  for (int i = 1; i < argc; ++i) scales.push_back(std::atoi(argv[i]));
  if (scales.empty()) scales = {1, 3};
  for (int scale : scales) {
    traccia::WindowOptions options;
    options.scale = scale;
    traccia::WindowPresenter window(options);
    std::string error;
    if (!window.Open(&error)) {
      std::fprintf(stderr, "traccia_window_bench: %s\n", error.c_str());
      return 1;
    }
    TimedKeys keys(window);
    traccia::Devices devices(keys);
    traccia::RunDialogue(devices);
    const std::vector<double>& times = keys.microseconds_;
    double sum = 0;
    for (double t : times) sum += t;
    std::printf("scale %d (%s renderer): %zu crosshair keys, key to frame presented: median %.0f us, mean %.0f us, 95%% %.0f us, max %.0f us\n",
                scale, window.RendererName().c_str(), times.size(), Percentile(times, 0.5), sum / double(times.size()), Percentile(times, 0.95),
                Percentile(times, 1.0));
  }
  return 0;
}
