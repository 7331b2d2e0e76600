// SPDX-License-Identifier: GPL-2.0-or-later
// Loads the smoke presenter module from a program linked as traccia is (the C++ runtime linked
// in, or not, as in the program), and uses it across the boundary: objects, strings, an
// exception inside the module. Exit status 0 when all of it works.
#include <cstdio>
#include <string>

#include "app/module_loader.h"

namespace {

bool Check(bool condition, const char* what) {
  if (!condition) std::fprintf(stderr, "module smoke test: %s\n", what);
  return condition;
}

}  // namespace

int main() {
  using namespace traccia;
  std::string error;
  PresenterOptions options;
  options.graphics = "the smoke test";
  std::unique_ptr<Presenter> presenter = OpenPresenterModule("smoke", options, &error);
  if (!Check(presenter != nullptr, error.c_str())) return 1;
  Display display;
  bool ok = Check(presenter->WaitKey(display)->code == 't', "WaitKey");
  ok = Check(!presenter->Finish(display, &error) && error == "hello from the smoke test 42", "Finish") && ok;
  presenter.reset();
  options.graphics = "refuse";
  ok = Check(OpenPresenterModule("smoke", options, &error) == nullptr, "refusal") && ok;
  ok = Check(error == "the smoke presenter refuses, as asked", "the refusal's reason") && ok;
  ok = Check(OpenPresenterModule("absent", options, &error) == nullptr, "absent module") && ok;
  return ok ? 0 : 1;
}
