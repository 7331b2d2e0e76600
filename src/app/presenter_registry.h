// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace traccia {

enum class PresenterKind {
  kHeadless,  // traccia replay: scripted keys, snapshots in a folder
  kAuto,      // the terminal when there is one, a window when there is a display
  kTerminal,
  kWindow,
  kBrowser,   // the page in a browser tab: its one presenter
  kText,      // plain lines: screen readers, braille lines, terminals that cannot move the cursor
};

// Every presenter the program can show itself on: a new one is a line here, a case of
// MakePresenter and, for a module, traccia_presenter_module(NAME ...) in its CMakeLists.txt.
struct PresenterEntry {
  std::string_view name;    // its name, the value of --display (TRACCIA_DISPLAY) for those a user picks
  PresenterKind kind;
  std::string_view module;  // the module traccia-MODULE.so it is loaded from, "" when built in
  bool chosen;              // a value of --display
};

inline constexpr PresenterEntry kPresenters[] = {
    {"auto", PresenterKind::kAuto, "", true},
    {"terminal", PresenterKind::kTerminal, "terminal", true},
    {"window", PresenterKind::kWindow, "window", true},
    {"text", PresenterKind::kText, "", true},
    {"headless", PresenterKind::kHeadless, "", false},
    {"browser", PresenterKind::kBrowser, "", false},
};

// The values of --display, in the registry's order.
inline constexpr auto kDisplayNames = [] {
  std::array<std::string_view, [] {
    int count = 0;
    for (const PresenterEntry& entry : kPresenters) count += entry.chosen ? 1 : 0;
    return count;
  }()> names{};
  std::size_t next = 0;
  for (const PresenterEntry& entry : kPresenters) {
    if (entry.chosen) names[next++] = entry.name;
  }
  return names;
}();

// The entry of that kind (every kind has one).
constexpr const PresenterEntry& PresenterOfKind(PresenterKind kind) {
  for (const PresenterEntry& entry : kPresenters) {
    if (entry.kind == kind) return entry;
  }
  return kPresenters[0];
}

}  // namespace traccia
