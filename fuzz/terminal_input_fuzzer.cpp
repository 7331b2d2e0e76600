// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as a terminal sends them: the key decoder takes them one input at a time, each at
// least one byte and no more than there are, waits only for what could still be completed, and
// once nothing more can come gives an input for every byte; the start-up answers' reader keeps
// what is not an answer as keys, never more bytes than it read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "presenters/terminal/key_decoder.h"
#include "presenters/terminal/protocol_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool complete : {false, true}) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
      std::size_t used = 99;
      const std::optional<TerminalInput> input = DecodeInput(rest, complete, &used);
      if (!input) {
        Check(!complete && used == 0);
        break;
      }
      Check(used > 0 && used <= rest.size());
      if (input->kind == TerminalInput::Kind::kAnswer) Check(rest[0] == '\x1b' || (uint8_t(rest[0]) & 0xE0) == 0x80);
      rest.remove_prefix(used);
    }
  }
  std::string keys;
  std::size_t consumed = size + 1;
  ReadAnswers(bytes, &keys, &consumed);
  Check(consumed <= size && keys.size() <= consumed);
  return 0;
}
