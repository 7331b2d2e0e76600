// SPDX-License-Identifier: GPL-2.0-or-later
// A presenter module built like the real ones, for the test that loads it: its presenter
// crosses the module boundary through virtual calls, strings and a delete, and it throws and
// catches inside, which needs the module's own C++ runtime to work beside the program's.
#include <sstream>
#include <stdexcept>
#include <string>

#include "presenters/module_entry/module_entry.h"

namespace {

class SmokePresenter : public traccia::Presenter {
 public:
  explicit SmokePresenter(std::string greeting) : greeting_(std::move(greeting)) {}
  std::optional<traccia::Key> WaitKey(const traccia::Display& display) override {
    return traccia::Key::Character(display.graphicsMode ? 'g' : 't');
  }
  void Sleep(int, const traccia::Display&) override {}
  void StartTone(int) override {}
  void StopTone() override {}
  bool Finish(const traccia::Display&, std::string* error) override {
    try {
      throw std::runtime_error(greeting_);
    } catch (const std::exception& e) {
      std::ostringstream text;
      text << e.what() << " " << 42;
      *error = text.str();
    }
    return false;
  }

 private:
  std::string greeting_;
};

}  // namespace

traccia::Presenter* TracciaOpenPresenter(const traccia::PresenterOptions& options, std::string* error) {
  const std::string& graphics = options.graphics;
  if (graphics == "refuse") {
    *error = "the smoke presenter refuses, as asked";
    return nullptr;
  }
  return new SmokePresenter("hello from " + graphics);
}
