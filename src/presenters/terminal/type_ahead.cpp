// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/type_ahead.h"

#include <cstddef>
#include <optional>

#include "machine/keyboard_buffer.h"
#include "presenters/terminal/key_decoder.h"

namespace traccia {

namespace {

bool IsTypedKey(const TerminalInput& input) {
  return input.kind == TerminalInput::Kind::kKey || input.kind == TerminalInput::Kind::kPointer;
}

}  // namespace

void AppendTypedAhead(std::string& typed, std::string_view bytes, bool busy) {
  if (!busy) {
    typed.append(bytes);
    return;
  }
  // The keys already waiting, up to a sequence not yet complete, which the new bytes may end.
  std::size_t waiting = 0;
  std::size_t kept = 0;  // typed's bytes decoded so far
  for (std::size_t used = 0;; kept += used) {
    const std::optional<TerminalInput> input = DecodeInput(std::string_view(typed).substr(kept), false, &used);
    if (!input) break;
    if (IsTypedKey(*input)) ++waiting;
  }
  const std::string arriving = typed.substr(kept) + std::string(bytes);
  typed.resize(kept);
  std::size_t at = 0;
  for (std::size_t used = 0;; at += used) {
    const std::optional<TerminalInput> input = DecodeInput(std::string_view(arriving).substr(at), false, &used);
    if (!input) break;
    if (IsTypedKey(*input)) {
      if (!KeepsTypedKey(waiting, true)) continue;
      ++waiting;
    }
    typed.append(arriving, at, used);
  }
  typed.append(arriving, at);  // the start of a sequence, decided once the rest comes
}

}  // namespace traccia
