// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "presenters/terminal/picture_area.h"

namespace traccia {

// The protocol the terminal shows pictures by; symbols: none, the plot drawn in its cells.
enum class PictureProtocol { kKitty, kIterm2, kSixel, kSymbols };

// kitty, iterm2, sixel or symbols (and ascii, symbols in ASCII); nullopt for any other name.
std::optional<PictureProtocol> ProtocolNamed(std::string_view name);
const char* ProtocolName(PictureProtocol protocol);

// What the environment says of the terminal.
struct TerminalEnvironment {
  std::string term;         // TERM
  std::string termProgram;  // TERM_PROGRAM
  std::string lcTerminal;   // LC_TERMINAL
  bool kittyWindow = false; // KITTY_WINDOW_ID is set
  bool insideTmux = false;  // TMUX is set
  bool insideScreen = false;  // STY is set: GNU screen, which passes no pictures
};

// What the terminal says of itself when asked: the kitty graphics query, CSI 16 t and CSI 14 t,
// the largest sixel picture (XTSMGRAPHICS), whether it knows the mouse's pixel reports
// (DECRQM of mode 1016), then the primary device attributes, which every terminal answers,
// so their answer ends it.
struct TerminalAnswers {
  bool attributesAnswered = false;
  bool sixel = false;          // a 4 among the attributes
  bool kittyGraphics = false;  // the query was answered OK
  int cellWidth = 0, cellHeight = 0;      // CSI 16 t
  int windowWidth = 0, windowHeight = 0;  // CSI 14 t, the text area in pixels
  int sixelWidth = 0, sixelHeight = 0;    // XTSMGRAPHICS: CSI ? 2 ; 0 ; W ; H S, the larger
  int sixelAreaWidth = 0, sixelAreaHeight = 0;  // and the smaller: the current area, the window's
  // CSI ? 1016 ; Ps $ y with Ps 1, 2 or 3: the mode is known (set, reset, or always set), so
  // that a report after it is turned on is in pixels. Unanswered, the reports stay in cells,
  // which pixel reports could not be told from.
  bool pixelMouse = false;
};

// How the queries reach the terminal: straight; wrapped, so that tmux passes them to the
// terminal around it; or to a multiplexer that answers them itself and would take the kitty
// query for a title (tmux) or a status line (screen), so that it is left out.
enum class QueryRoute { kDirect, kThroughTmux, kMultiplexer };

// The queries, in that order, each with q-less ids the answers can be told by. The mouse's
// mode is asked of whoever will be told to turn it on: never through tmux's passthrough, since
// tmux itself reports the mouse to the program.
std::string TerminalQueries(QueryRoute route);
// Takes the answers out of what the terminal has sent so far; the other bytes (keys typed
// meanwhile, in their order) are appended to *keys. An answer cut short at the end is left
// for the next call: *consumed is how far the bytes were read.
TerminalAnswers ReadAnswers(std::string_view bytes, std::string* keys, std::size_t* consumed);

struct ProtocolPlan {
  PictureProtocol protocol = PictureProtocol::kSymbols;
  bool throughTmux = false;  // each sequence wrapped for tmux's passthrough
};

// Whether the environment alone settles it (a kitty or iTerm2 terminal, or GNU screen), so
// that nothing need be asked.
std::optional<ProtocolPlan> PlanFromEnvironment(const TerminalEnvironment& environment, bool tmuxPassthrough);
// The largest sixel picture: as the terminal answered, else xterm's default maxGraphicSize for
// a terminal that says it is xterm (XTERM_VERSION), else no limit.
PictureLimit LargestSixelPicture(const TerminalAnswers& answers, bool saysXterm);

// From the terminal's answers, which came by route; no answer at all means no pictures.
ProtocolPlan PlanFromAnswers(const TerminalAnswers& answers, QueryRoute route);

}  // namespace traccia
