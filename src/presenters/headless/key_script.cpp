// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/headless/key_script.h"

#include <array>
#include <utility>

#include "machine/cp437.h"

namespace traccia {

namespace {

// Reads a key script step by step, so that a long or live input need not be held whole. Read takes
// steps given by Append first and then the input, where a line end is Enter, '<' opens a named
// step and anything else is one UTF-8 character. Next and Peek share a single step of lookahead.
// The first error is kept with its place and stops all reading until a Rewind; ParseKeyScript runs
// the same reader over a text to its end.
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

constexpr std::string_view kSnap = "snap ";
constexpr std::string_view kClick = "click ";

// "X Y" of <click X Y>: decimal pixel coordinates of the graphics frame.
std::optional<Key> ClickAt(std::string_view where) {
  int coordinates[2] = {0, 0};
  const int limits[2] = {639, 479};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) {
      if (where.empty() || where[0] != ' ') return std::nullopt;
      where.remove_prefix(1);
    }
    std::size_t digits = 0;
    // Four digits at most keep the sum far from overflow. Leading zeros count as digits, so "0639"
    // is 639, and a fifth digit is left over and refused.
    for (; digits < where.size() && digits < 4 && where[digits] >= '0' && where[digits] <= '9'; ++digits) {
      coordinates[i] = coordinates[i] * 10 + (where[digits] - '0');
    }
    if (digits == 0 || coordinates[i] > limits[i]) return std::nullopt;
    where.remove_prefix(digits);
  }
  if (!where.empty()) return std::nullopt;
  return Key::PointerAt(coordinates[0], coordinates[1]);
}

bool SnapNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsPauseSnapshot(std::string_view name) {
  // The lead with nothing after it is not a pause's name, and neither is one followed by anything
  // but digits.
  if (name.substr(0, kPauseSnapshotLead.size()) != kPauseSnapshotLead || name.size() == kPauseSnapshotLead.size()) {
    return false;
  }
  for (char c : name.substr(kPauseSnapshotLead.size())) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Why the snapshot name of the step <text> cannot be one, or "" when it can.
std::string SnapNameProblem(std::string_view text, std::string_view name) {
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "literal" + std::string&&.
  std::string step = "<";
  step.append(text).append(">");
  // Length is tested first because ReadNamedStep may have broken off a long name, and the message
  // then quotes only its first 20 characters.
  if (name.size() > kLongestSnapshotName) {
    std::string problem = "the snapshot name in <snap ";
    return problem.append(name.substr(0, 20)).append("...> is longer than ")
        .append(std::to_string(kLongestSnapshotName)).append(" characters");
  }
  for (char c : name) {
    if (!SnapNameCharacter(c)) return "bad snapshot name in " + step + ": use letters, digits, '-' and '_'";
  }
  if (name.empty()) return "bad snapshot name in " + step + ": use letters, digits, '-' and '_'";
  if (name == kEndSnapshot) return step + " is the snapshot taken at the end; choose another name";
  if (IsPauseSnapshot(name)) return step + " is a name of the snapshots taken at pauses; choose another name";
  return "";
}

}  // namespace

std::optional<ScriptStep> KeyScriptReader::Fail(std::string message) {
  // A later failure does not replace the first. column_ moves only once a step has been read, so
  // the place stored is where the faulty step starts. The nullopt lets callers return Fail(...)
  // directly.
  if (error_.empty()) {
    error_ = std::move(message);
    errorLine_ = line_;
    errorColumn_ = column_;
  }
  return std::nullopt;
}

// After '<': "<" itself, or a name up to '>' on the same line.
std::optional<ScriptStep> KeyScriptReader::ReadNamedStep() {
  // "<<" writes a plain '<', two columns wide.
  if (input_->Peek() == '<') {
    input_->Next();
    column_ += 2;
    return ScriptStep{false, Key::Character('<'), ""};
  }
  // The longest name worth reading: a snapshot name just too long to be one.
  constexpr std::size_t kLongest = kSnap.size() + kLongestSnapshotName + 1;
  std::string name;
  for (int byte; (byte = input_->Next()) != '>';) {
    if (byte < 0 && !input_->Failure().empty()) return Fail("cannot read: " + input_->Failure());
    if (byte < 0 || byte == '\n') return Fail("'<' without a closing '>'");
    name += static_cast<char>(byte);
    // The rest of the name stays unread, which is harmless as a name this long fails every form
    // below and the error ends the reading.
    if (name.size() > kLongest) break;
  }
  std::optional<ScriptStep> step;
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) step = ScriptStep{false, named.key, ""};
  }
  if (name == "snap" || name.rfind(kSnap, 0) == 0) {
    // For a bare "snap" the lead is one character longer than the name; min keeps substr in range
    // and gives "", which is reported as a bad name.
    const std::string snapName = name.substr(std::min(name.size(), kSnap.size()));
    if (std::string problem = SnapNameProblem(name, snapName); !problem.empty()) return Fail(std::move(problem));
    step = ScriptStep{true, {}, snapName};
  }
  if (name.rfind(kClick, 0) == 0) {
    const std::optional<Key> click = ClickAt(std::string_view(name).substr(kClick.size()));
    if (!click) return Fail("bad <" + name + ">: write <click X Y>, X from 0 to 639 and Y from 0 to 479");
    step = ScriptStep{false, *click, ""};
  }
  if (!step && name.size() > kLongest) return Fail("unknown key <" + name.substr(0, 20) + "...>");
  if (!step) return Fail("unknown key <" + name + ">");
  // Named steps are ASCII, so bytes and characters agree.
  column_ += static_cast<int>(name.size() + 2);
  return step;
}

// One UTF-8 character whose first byte is lead.
std::optional<ScriptStep> KeyScriptReader::ReadCharacter(int lead) {
  if (lead == 0) return Fail("not text: a NUL byte");
  const std::size_t length = Utf8Length(static_cast<uint8_t>(lead));
  std::string bytes(1, static_cast<char>(lead));
  // Only continuation bytes (binary 10xxxxxx) are taken, so in a broken sequence the byte that
  // does not belong stays in the input.
  while (bytes.size() < length && input_->Peek() >= 0 && (input_->Peek() & 0xC0) == 0x80) {
    bytes += static_cast<char>(input_->Next());
  }
  std::size_t position = 0;
  const std::optional<char32_t> u = NextUtf8Character(bytes, position);
  if (!u || position != bytes.size()) return Fail("not valid UTF-8");
  // Columns count characters, not bytes: "è" has two bytes and moves the column by one.
  ++column_;
  return ScriptStep{false, TypedKey(*u), ""};
}

std::optional<ScriptStep> KeyScriptReader::Next() {
  if (!peeked_) return Read();
  std::optional<ScriptStep> step = std::move(peeked_);
  // An optional that has been moved from still holds a value, so without the reset the same step
  // would seem to be waiting again.
  peeked_.reset();
  return step;
}

const ScriptStep* KeyScriptReader::Peek() {
  // At the end peeked_ stays empty and each call reads anew, so steps appended after a nullptr are
  // still found. The pointer returned holds until the next call of Next or Rewind.
  if (!peeked_) peeked_ = Read();
  return peeked_ ? &*peeked_ : nullptr;
}

std::string KeyScriptReader::ErrorMessage() const {
  return name_ + ":" + std::to_string(errorLine_) + ":" + std::to_string(errorColumn_) + ": " + error_;
}

void KeyScriptReader::Append(std::vector<ScriptStep> steps) {
  for (ScriptStep& step : steps) given_.push_back(std::move(step));
}

std::optional<ScriptStep> KeyScriptReader::Read() {
  if (!error_.empty()) return std::nullopt;
  // Given steps are moved out as they are read, so each is handed out once; Rewind does not bring
  // them back. A step already peeked still comes before them.
  if (nextGiven_ < given_.size()) return std::move(given_[nextGiven_++]);
  if (!input_) return std::nullopt;
  const int byte = input_->Next();
  if (byte < 0) {
    if (!input_->Failure().empty()) return Fail("cannot read: " + input_->Failure());
    return std::nullopt;
  }
  // "\r\n" makes one Enter. A carriage return without a line feed goes on to ReadCharacter.
  if (byte == '\n' || (byte == '\r' && input_->Peek() == '\n')) {
    if (byte == '\r') input_->Next();
    ++line_, column_ = 1;
    return ScriptStep{false, Key::Character(keys::kEnter), ""};
  }
  if (byte == '<') return ReadNamedStep();
  return ReadCharacter(byte);
}

bool KeyScriptReader::Rewind() {
  if (!input_ || !input_->Rewind()) return false;
  // The lookahead belongs to the old position and would otherwise come before the first step of
  // the input.
  peeked_.reset();
  line_ = column_ = 1;
  error_.clear();
  errorLine_ = errorColumn_ = 0;
  return true;
}

KeyScript ParseKeyScript(std::string_view text) {
  auto input = std::make_unique<InputStream>();
  input->OpenText(std::string(text));
  KeyScriptReader reader(std::move(input));
  KeyScript script;
  while (std::optional<ScriptStep> step = reader.Next()) script.steps.push_back(std::move(*step));
  if (!reader.Error().empty()) {
    // A script with an error gives no steps at all, not those before the error.
    script.steps.clear();
    script.error = reader.Error();
    script.errorLine = reader.ErrorLine();
    script.errorColumn = reader.ErrorColumn();
  }
  return script;
}

}  // namespace traccia
