// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace traccia {

// What the command line asks of an interactive presenter; the module loader hands each module
// these as the plain values of its entry (machine/presenter_module.h).
struct PresenterOptions {
  std::string graphics;    // terminal pictures: "" to detect, or kitty, sixel, iterm2, symbols
  int scale = 0;           // window: the starting whole scale, 0 for the largest that fits
  bool plotOnly = false;   // window: shown only while graphics mode is on (the plot of auto mode)
  // window: called when its screen is lost, just before the program ends (the terminal of auto
  // mode given back at once); null when there is nothing to give back.
  void (*releaseBeforeLostScreen)() = nullptr;
  // window: asked while it waits, whether the program must end meanwhile (auto mode: a signal,
  // Ctrl-C or the terminal's end, which the terminal sees); null when nothing else can end it.
  bool (*endedElsewhere)() = nullptr;
};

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
