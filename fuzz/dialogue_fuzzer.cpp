// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as a replay script, and the whole program run headless on it, its files kept in
// memory and dropped: the run ends (the script is finite), a malformed script is reported, and
// every file written is one of a snapshot's, in its layout. The snapshots' pictures are not
// drawn: encoding one cost more than the rest of a run (the plot fuzzer covers the encoder), and
// each failed sample's pause takes one, so long sessions were out of reach.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "machine/devices.h"
#include "dialogue/dialogue.h"
#include "presenters/headless/headless_presenter.h"
#include "presenters/headless/key_script.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

class CheckedFiles : public traccia::ReplayFiles {
 public:
  bool Write(const std::string& name, std::string_view bytes, std::string*) override {
    Check(name.find('/') == std::string::npos && name.size() <= 255);
    if (EndsWith(name, ".attr")) {
      Check(bytes.size() == 25u * 161u);
    } else {
      Check(EndsWith(name, ".txt") && bytes.size() >= 25u * 81u && bytes.back() == '\n');
    }
    return true;
  }
  bool Log(std::string_view line, std::string*) override {
    Check(!line.empty() && line.back() == '\n');
    return true;
  }
  bool Close(std::string*) override { return true; }
  bool KeepsPictures() const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto input = std::make_unique<InputStream>();
  input->OpenText(std::string(text));
  auto script = std::make_unique<KeyScriptReader>(std::move(input));
  const KeyScriptReader& reader = *script;
  HeadlessPresenter presenter(std::move(script), std::make_unique<CheckedFiles>());
  Devices devices(presenter);
  const ExitStatus status = RunDialogue(devices);
  Check(status == ExitStatus::kStopped || status == ExitStatus::kInputEnded);
  std::string error;
  const bool finished = presenter.Finish(devices.display, &error);
  Check(finished == reader.Error().empty());
  Check(finished || error == reader.ErrorMessage());
  if (!reader.Error().empty()) Check(!ParseKeyScript(text).error.empty());
  return 0;
}
