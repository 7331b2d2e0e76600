#include "presenters/headless/key_script.h"

#include <array>
#include <optional>
#include <utility>

#include "devices/cp437.h"

namespace traccia {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};
constexpr std::array<NamedKey, 18> kNamedKeys = {{
    {"Esc", Key::Character(keys::kEsc)},
    {"Enter", Key::Character(keys::kEnter)},
    {"Backspace", Key::Character(keys::kBackspace)},
    {"Tab", Key::Character(keys::kTab)},
    {"Left", Key::Extended(keys::kScanLeft)},
    {"Right", Key::Extended(keys::kScanRight)},
    {"Up", Key::Extended(keys::kScanUp)},
    {"Down", Key::Extended(keys::kScanDown)},
    {"F1", Key::Extended(keys::kScanF1)},
    {"F2", Key::Extended(keys::kScanF1 + 1)},
    {"F3", Key::Extended(keys::kScanF1 + 2)},
    {"F4", Key::Extended(keys::kScanF1 + 3)},
    {"F5", Key::Extended(keys::kScanF1 + 4)},
    {"F6", Key::Extended(keys::kScanF1 + 5)},
    {"F7", Key::Extended(keys::kScanF1 + 6)},
    {"F8", Key::Extended(keys::kScanF1 + 7)},
    {"F9", Key::Extended(keys::kScanF1 + 8)},
    {"F10", Key::Extended(keys::kScanF1 + 9)},
}};

bool SnapNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool ValidSnapName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!SnapNameCharacter(c)) return false;
  }
  return true;
}

// The step named by the text between '<' and '>', or an error message.
std::pair<std::optional<ScriptStep>, std::string> NamedStep(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) return {ScriptStep{false, named.key, ""}, ""};
  }
  constexpr std::string_view kSnap = "snap ";
  if (name == "snap" || name.substr(0, kSnap.size()) == kSnap) {
    std::string_view snapName = name.substr(std::min(name.size(), kSnap.size()));
    if (!ValidSnapName(snapName)) {
      return {std::nullopt, "bad snapshot name in <" + std::string(name) +
                                ">: use letters, digits, '-' and '_'"};
    }
    return {ScriptStep{true, {}, std::string(snapName)}, ""};
  }
  return {std::nullopt, "unknown key <" + std::string(name) + ">"};
}

}  // namespace

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  int line = 1, column = 1;
  const auto fail = [&](std::string message) {
    script.steps.clear();
    script.error = std::move(message);
    script.errorLine = line;
    script.errorColumn = column;
    return script;
  };
  const auto type = [&](Key key) { script.steps.push_back({false, key, ""}); };
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '\n' || text.substr(pos, 2) == "\r\n") {
      type(Key::Character(keys::kEnter));
      pos += text[pos] == '\n' ? 1 : 2;
      ++line, column = 1;
      continue;
    }
    if (text.substr(pos, 2) == "<<") {
      type(Key::Character('<'));
      pos += 2, column += 2;
      continue;
    }
    if (text[pos] == '<') {
      std::size_t close = text.find_first_of(">\n", pos);
      if (close == std::string_view::npos || text[close] != '>') return fail("'<' without a closing '>'");
      auto [step, message] = NamedStep(text.substr(pos + 1, close - pos - 1));
      if (!step) return fail(message);
      script.steps.push_back(*step);
      // Named steps are ASCII, so bytes and characters agree.
      column += static_cast<int>(close + 1 - pos);
      pos = close + 1;
      continue;
    }
    std::optional<char32_t> u = NextUtf8Character(text, pos);
    if (!u) return fail("not valid UTF-8");
    std::optional<uint8_t> c = UnicodeToCp437(*u);
    type(c ? Key::Character(*c) : Key::WithoutCharacter());
    ++column;
  }
  return script;
}

}  // namespace traccia
