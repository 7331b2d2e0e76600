// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/protocol_choice.h"

#include <cstdint>
#include <vector>

#include "presenters/terminal/picture_streams.h"

namespace traccia {

namespace {

// The numbers of a CSI sequence's parameters, from after the introducer to the final byte.
std::vector<int> Parameters(std::string_view text) {
  // Starting with one zero means there is always a first number: an empty text gives {0}, and
  // "1;;3" gives {1, 0, 3}.
  std::vector<int> numbers(1, 0);
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
      // A number takes no more digits once it reaches 100000, so it stays at 999999 or below and
      // cannot overflow an int however long the input is. Other characters are skipped.
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// Takes the body between the introducer and the final byte, with its leading question mark if
// there is one. An answer of a shape not known here leaves the answers as they were.
void ReadCsiAnswer(std::string_view body, char final, TerminalAnswers* answers) {
  if (final == 'c' && !body.empty() && body[0] == '?') {
    // Set whatever the list holds, so that a terminal without sixel can be told from one that has
    // not answered.
    answers->attributesAnswered = true;
    const std::vector<int> numbers = Parameters(body.substr(1));
    // The first number is the terminal's class, not a feature, so the search starts at the second:
    // "?62;4;22" has sixel.
    for (std::size_t i = 1; i < numbers.size(); ++i) answers->sixel = answers->sixel || numbers[i] == 4;
  } else if (final == 'S' && !body.empty() && body[0] == '?') {
    const std::vector<int> numbers = Parameters(body.substr(1));
    // The current size, then the largest the terminal can be set to: the larger is the limit.
    // The current size, then the largest the terminal can be set to: the larger is the limit,
    // the smaller the area pictures are drawn over now.
    if (numbers.size() != 4 || numbers[0] != 2 || numbers[1] != 0 || numbers[2] <= 0 || numbers[3] <= 0) return;
    // Two numbers of up to 999999 multiply to nearly 10^12, too much for 32 bits.
    const int64_t size = int64_t(numbers[2]) * numbers[3];
    if (size > int64_t(answers->sixelWidth) * answers->sixelHeight) {
      answers->sixelWidth = numbers[2];
      answers->sixelHeight = numbers[3];
    }
    // Zero means no area yet; without that test no size would ever be smaller and none would be
    // stored. After 1000 x 1000 and 800 x 600, in either order, the limit is the first and the
    // area the second.
    if (answers->sixelAreaWidth == 0 || size < int64_t(answers->sixelAreaWidth) * answers->sixelAreaHeight) {
      answers->sixelAreaWidth = numbers[2];
      answers->sixelAreaHeight = numbers[3];
    }
  } else if (final == 'y' && !body.empty() && body[0] == '?') {
    const std::vector<int> numbers = Parameters(body.substr(1));
    // State 0 is a mode the terminal does not know and 4 one that is fixed off; 1, 2 and 3 are on,
    // off but settable, and fixed on. So "?1016;2" counts as able.
    if (numbers.size() == 2 && numbers[0] == 1016)
      answers->pixelMouse = numbers[1] == 1 || numbers[1] == 2 || numbers[1] == 3;
  } else if (final == 't') {
    const std::vector<int> numbers = Parameters(body);
    // Height comes before width: "6;16;8" is a cell 8 wide and 16 high. The leading 6 marks a
    // cell's size, the leading 4 below the text area's, both in pixels.
    if (numbers.size() == 3 && numbers[0] == 6) {
      answers->cellHeight = numbers[1];
      answers->cellWidth = numbers[2];
    } else if (numbers.size() == 3 && numbers[0] == 4) {
      answers->windowHeight = numbers[1];
      answers->windowWidth = numbers[2];
    }
  }
}

}  // namespace

// The match is exact, case included. ProtocolName gives the names back, except that "ascii"
// returns as "symbols".
std::optional<PictureProtocol> ProtocolNamed(std::string_view name) {
  if (name == "kitty") return PictureProtocol::kKitty;
  if (name == "iterm2") return PictureProtocol::kIterm2;
  if (name == "sixel") return PictureProtocol::kSixel;
  if (name == "symbols" || name == "ascii") return PictureProtocol::kSymbols;  // ascii: symbols, as CellCharactersFor says
  return std::nullopt;
}

const char* ProtocolName(PictureProtocol protocol) {
  switch (protocol) {
    case PictureProtocol::kKitty: return "kitty";
    case PictureProtocol::kIterm2: return "iterm2";
    case PictureProtocol::kSixel: return "sixel";
    case PictureProtocol::kSymbols: return "symbols";
  }
  // Reached only by a value outside the enumeration.
  return "symbols";
}

std::string TerminalQueries(QueryRoute route) {
  const std::string kitty = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";  // a 1 x 1 picture, only checked
  // In order: the cell's size, the text area's size, the current sixel size and the largest one.
  // ReadCsiAnswer reads the replies by their final t or S.
  const std::string sizes = "\x1b[16t\x1b[14t\x1b[?2;1;0S\x1b[?2;4;0S";
  const std::string pixelMouse = "\x1b[?1016$p";
  // Kept last on every route: nearly all terminals answer it, and one that replies in order does
  // so after the other answers.
  const std::string attributes = "\x1b[c";
  switch (route) {
    case QueryRoute::kDirect: return kitty + sizes + pixelMouse + attributes;
    // The mouse query stays outside the wrapping, so tmux itself answers it; the rest goes to the
    // terminal around tmux.
    case QueryRoute::kThroughTmux: return pixelMouse + ForTmux(kitty + sizes + attributes);
    case QueryRoute::kMultiplexer: return sizes + pixelMouse + attributes;
  }
  return sizes + pixelMouse + attributes;
}

// Splits the input into answers and keys. Keys are appended, not cleared first. An unfinished
// sequence stops the reading, with *consumed at its first byte: the caller must pass the bytes
// from there again once more have come. The answers returned are those of this call alone.
TerminalAnswers ReadAnswers(std::string_view bytes, std::string* keys, std::size_t* consumed) {
  TerminalAnswers answers;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const bool apc = bytes.substr(i, 3) == "\x1b_G";
    // A question mark or digit must follow, so an arrow key such as CSI A is not gathered here and
    // goes to the keys byte by byte.
    const bool csiAnswer = bytes.substr(i, 2) == "\x1b[" && i + 2 < bytes.size() &&
                           (bytes[i + 2] == '?' || (bytes[i + 2] >= '0' && bytes[i + 2] <= '9'));
    if (apc) {
      const std::size_t end = bytes.find("\x1b\\", i);
      if (end == std::string_view::npos) break;
      const std::string_view body = bytes.substr(i + 3, end - i - 3);
      // The id is the one sent in TerminalQueries. A reply with an error in place of OK is
      // consumed too, so it never shows up as typed keys.
      if (body.find("i=31") != std::string_view::npos && body.find(";OK") != std::string_view::npos)
        answers.kittyGraphics = true;
      i = end + 2;
    } else if (csiAnswer) {
      std::size_t end = i + 2;
      while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';' || bytes[end] == '?'))
        ++end;
      if (end == bytes.size()) break;
      // A mode's report, CSI ? mode ; Ps $ y, is read by its final byte after the dollar.
      const bool modeReport = bytes[end] == '$' && bytes[i + 2] == '?';
      // The dollar came but not the byte after it, so whether this is a mode's report cannot be
      // told yet.
      if (modeReport && end + 1 == bytes.size()) break;
      if (modeReport && bytes[end + 1] == 'y') {
        ReadCsiAnswer(bytes.substr(i + 2, end - i - 2), 'y', &answers);
        // Steps from the dollar to the y, so that the shared advance below passes both.
        ++end;
      } else if (bytes[end] == 'c' || bytes[end] == 't' || (bytes[end] == 'S' && bytes[i + 2] == '?')) {
        // A final S counts as an answer only with the question mark, since CSI 1 ; 2 S is a key,
        // F4 with Shift.
        ReadCsiAnswer(bytes.substr(i + 2, end - i - 2), bytes[end], &answers);
      } else {
        keys->append(bytes.substr(i, end + 1 - i));  // a key such as CSI 1 ; 5 C
      }
      i = end + 1;
    } else {
      *keys += bytes[i++];
    }
  }
  *consumed = i;
  return answers;
}

// No value means that the variables do not settle it and the terminal has to be asked.
std::optional<ProtocolPlan> PlanFromEnvironment(const TerminalEnvironment& environment, bool tmuxPassthrough) {
  // Screen alone settles on symbols, even where the variables of a kitty or iTerm2 around it are
  // still set.
  if (environment.insideScreen && !environment.insideTmux) return ProtocolPlan{PictureProtocol::kSymbols, false};
  std::optional<PictureProtocol> protocol;
  if (environment.kittyWindow || environment.term == "xterm-kitty" || environment.termProgram == "ghostty") {
    protocol = PictureProtocol::kKitty;
  } else if (environment.lcTerminal == "iTerm2" || environment.termProgram == "iTerm.app" ||
             environment.termProgram == "WezTerm") {
    protocol = PictureProtocol::kIterm2;
  }
  if (!environment.insideTmux) {
    if (protocol) return ProtocolPlan{*protocol, false};
    return std::nullopt;
  }
  // Inside tmux the terminal around it is known by the variables it left, else it is asked
  // through the passthrough (or tmux itself, where it may show sixel).
  if (protocol && tmuxPassthrough) return ProtocolPlan{*protocol, true};
  // Also the way out for a known terminal when tmux's passthrough is off.
  return std::nullopt;
}

PictureLimit LargestSixelPicture(const TerminalAnswers& answers, bool saysXterm) {
  // Width and height are only ever stored together and above zero, so testing one is enough.
  if (answers.sixelWidth > 0) return {answers.sixelWidth, answers.sixelHeight};
  if (saysXterm) return {1000, 1000};
  return {};
}

// Kitty graphics win where both are answered. With no answers at all the plan is symbols.
ProtocolPlan PlanFromAnswers(const TerminalAnswers& answers, QueryRoute route) {
  const bool throughTmux = route == QueryRoute::kThroughTmux;
  if (answers.kittyGraphics) return {PictureProtocol::kKitty, throughTmux};
  if (answers.sixel) return {PictureProtocol::kSixel, throughTmux};
  // Symbols are plain cells, which tmux draws itself, so they are not wrapped on any route.
  return {PictureProtocol::kSymbols, false};
}

}  // namespace traccia
