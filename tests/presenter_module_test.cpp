#include "app/presenter_module.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// The modules are built with the same C++ runtime linking as the program (static or shared):
// a module's objects, strings and exceptions must work across the boundary either way.
TEST(PresenterModule, LoadsAModuleAndUsesItsPresenter) {
  std::string error;
  PresenterOptions options;
  options.graphics = "the test";
  std::unique_ptr<Presenter> presenter = OpenPresenterModule("smoke", options, &error);
  ASSERT_NE(presenter, nullptr) << error;
  Display display;
  EXPECT_EQ(presenter->WaitKey(display)->code, 't');
  display.graphicsMode = true;
  EXPECT_EQ(presenter->WaitKey(display)->code, 'g');
  EXPECT_FALSE(presenter->Finish(display, &error));
  EXPECT_EQ(error, "hello from the test 42");
  presenter.reset();

  options.graphics = "refuse";
  EXPECT_EQ(OpenPresenterModule("smoke", options, &error), nullptr);
  EXPECT_EQ(error, "the smoke presenter refuses, as asked");
  EXPECT_EQ(OpenPresenterModule("absent", options, &error), nullptr);
  EXPECT_EQ(error, "the absent display is not available: traccia-absent.so was not built");
}

}  // namespace
}  // namespace traccia
