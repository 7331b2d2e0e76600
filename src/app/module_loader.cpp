// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <string>


namespace traccia {

namespace {

// The folder of the running program, from /proc/self/exe.
std::string ProgramFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  const std::string program(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

}  // namespace

std::unique_ptr<Presenter> OpenPresenterModule(const std::string& name, const PresenterOptions& options,
                                               std::string* error) {
  const std::string file = "traccia-" + name + ".so";
  const std::string folder = ProgramFolder();
  // Beside the program in the build tree; in TRACCIA_MODULE_DIR, relative to it, once installed.
  void* module = nullptr;
  std::string reason;
  for (const std::string& candidate : {folder + "/" + file, folder + "/" + TRACCIA_MODULE_DIR + "/" + file}) {
    if (access(candidate.c_str(), F_OK) != 0) continue;
    module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    reason = dlerror();
  }
  if (module == nullptr) {
    *error = "the " + name + " display is not available: " + (reason.empty() ? file + " was not built" : reason);
    return nullptr;
  }
  auto open = reinterpret_cast<OpenPresenterFunction>(dlsym(module, kOpenPresenterSymbol));
  if (open == nullptr) {
    *error = file + " is not a presenter module";
    return nullptr;
  }
  // The module stays loaded: the presenter's code lives in it.
  return std::unique_ptr<Presenter>(open(options, error));
}

}  // namespace traccia
