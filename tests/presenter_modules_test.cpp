// SPDX-License-Identifier: GPL-2.0-or-later
// The modules the presenter registry names are the ones the build makes beside the program,
// each a presenter module; a module that is not there is named in the error.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/module_loader.h"
#include "app/presenter_registry.h"
#include "presenters/module_entry/module_entry.h"

namespace traccia {
namespace {

namespace fs = std::filesystem;

TEST(PresenterModules, EveryModuleOfTheRegistryIsBuiltBesideTheProgram) {
  const fs::path folder = fs::path(TRACCIA_BINARY).parent_path();
  int modules = 0;
  for (const PresenterEntry& entry : kPresenters) {
    if (entry.module.empty()) continue;
    ++modules;
    const fs::path file = folder / ("traccia-" + std::string(entry.module) + ".so");
    ASSERT_TRUE(fs::exists(file)) << file;
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, kOpenPresenterSymbol), nullptr) << file;
    dlclose(module);
  }
  EXPECT_EQ(modules, 2);
  // And no module is built that the registry does not name.
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    if (!name.starts_with("traccia-") || !name.ends_with(".so")) continue;
    const std::string_view module = std::string_view(name).substr(8, name.size() - 11);
    bool named = false;
    for (const PresenterEntry& entry : kPresenters) named = named || entry.module == module;
    EXPECT_TRUE(named) << name;
  }
}

TEST(PresenterModules, AMissingModuleIsNamed) {
  std::string error;
  EXPECT_EQ(OpenPresenterModule("nonesuch", PresenterOptions{}, &error), nullptr);
  EXPECT_EQ(error, "the nonesuch display is not available: traccia-nonesuch.so was not built");
}

}  // namespace
}  // namespace traccia
