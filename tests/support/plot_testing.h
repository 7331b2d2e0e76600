#pragma once

// Shared by the plotter's tests: samples made up without the evaluator, and a presenter that
// plays a fixed list of keys and logs what it is asked to do.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "real/real.h"
#include "real/real_text.h"
#include "devices/devices.h"
#include "devices/presenter.h"
#include "plotter/plot_curves.h"

namespace traccia::testing {

inline Real Num(const char* text) { return ParseReal(text).value; }
inline Real Identity(Real x) { return x; }

// Abscissae as the sampler makes them, values from f.
inline PlotCurves OneCurve(const char* left, const char* right, const std::function<Real(Real)>& f,
                           std::string title = "y = w") {
  PlotCurves curves;
  curves.count = 201;
  const Real step = (Num(right) - Num(left)) / Real::FromInt(200);
  for (int i = 0; i < curves.count; ++i) {
    curves.xs.push_back(Num(left) + Real::FromInt(i) * step);
    curves.ys1.push_back(f(curves.xs.back()));
  }
  curves.title1 = std::move(title);
  curves.xLabel = "w ";
  curves.yLabel = "y ";
  return curves;
}

inline PlotCurves TwoCurves(const char* left, const char* right, const std::function<Real(Real)>& f1,
                            const std::function<Real(Real)>& f2) {
  PlotCurves curves = OneCurve(left, right, f1, "w");
  curves.twoCurves = true;
  curves.title2 = "w/2";
  for (Real x : curves.xs) curves.ys2.push_back(f2(x));
  return curves;
}

struct ScriptedKey {
  Key key;
  bool snapshot = false;  // keep the graphics pixels as they are when this key is asked for
};

// Hands out the keys in order, then reports the end of input. Time moves only through Sleep.
class ScriptedPresenter : public Presenter {
 public:
  explicit ScriptedPresenter(std::vector<ScriptedKey> keys) : keys_(std::move(keys)) {}

  std::optional<Key> WaitKey(const Display& display) override {
    if (next_ < keys_.size() && keys_[next_].snapshot) snapshots.push_back(display.pixels);
    if (onWaitKey) onWaitKey();
    if (next_ == keys_.size()) return std::nullopt;
    return keys_[next_++].key;
  }
  void Sleep(int ms, const Display&) override {
    Log("pause " + std::to_string(ms));
    nowMs_ += ms;
  }
  void StartTone(int hz) override { Log("tone " + std::to_string(hz)); }
  void StopTone() override { Log("tone off"); }

  std::vector<std::string> events;
  std::vector<std::vector<uint8_t>> snapshots;
  std::function<void()> onWaitKey;  // called at every wait, before the key is handed out
  bool logEvents = true;             // off where the test counts the memory in use

 private:
  void Log(const std::string& event) {
    if (logEvents) events.push_back(std::to_string(nowMs_) + " " + event);
  }

  std::vector<ScriptedKey> keys_;
  std::size_t next_ = 0;
  int64_t nowMs_ = 0;
};

inline Key Left() { return Key::Extended(75); }
inline Key Right() { return Key::Extended(77); }
inline Key Up() { return Key::Extended(72); }
inline Key Down() { return Key::Extended(80); }
inline Key Esc() { return Key::Character(27); }
inline Key Typed(char c) { return Key::Character(static_cast<uint8_t>(c)); }

}  // namespace traccia::testing
