// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/key.h"
#include "files/input_stream.h"

namespace traccia {

// One step of a replay script: a key to type, or a snapshot to take when the program next waits.
struct ScriptStep {
  bool snap = false;
  Key key;
  std::string snapName;
};

// The snapshots the replay takes by itself; a script may not ask for these names.
inline constexpr std::string_view kEndSnapshot = "end";
inline constexpr std::string_view kPauseSnapshotLead = "pause-";  // then 1, 2, ...
// NAME.attr must fit a file name of 255 bytes.
inline constexpr std::size_t kLongestSnapshotName = 250;

// A replay script, read step by step as the program takes its keys, so that a script of any
// length (an endless pipe too) is read in constant memory.
//
// UTF-8 text: every character is typed as its code page 437 key (one without a code page 437
// form as a key without a character), a line end (LF or CRLF) is Enter, "<<" is "<", and
// <Esc> <Enter> <Left> <Right> <Up> <Down> <Backspace> <Tab> <F1>..<F10> <snap NAME> are
// named steps, NAME made of letters, digits, '-' and '_', at most 250 of them, and neither
// "end" nor "pause-" and digits. <click X Y> is the pointer pressed at pixel (X, Y) of the
// graphics frame, X 0 to 639 and Y 0 to 479. A NUL byte means the input is not text.
class KeyScriptReader {
 public:
  // name is how messages call the script.
  explicit KeyScriptReader(std::unique_ptr<InputStream> input, std::string name = "script")
      : input_(std::move(input)), name_(std::move(name)) {}
  // Steps already read (tests): keys no script can spell, control bytes and code page 437 too.
  explicit KeyScriptReader(std::vector<ScriptStep> steps, std::string name = "script")
      : given_(std::move(steps)), name_(std::move(name)) {}

  // More steps, taken after those given before (of a reader made of steps).
  void Append(std::vector<ScriptStep> steps);

  // The next step; nullopt at the end of the script or at an error, which then stays.
  std::optional<ScriptStep> Next();
  // The next step without taking it; nullptr at the end or at an error.
  const ScriptStep* Peek();
  const std::string& Error() const { return error_; }  // "" while the script is well formed
  int ErrorLine() const { return errorLine_; }         // 1-based; the column counts characters
  int ErrorColumn() const { return errorColumn_; }
  // "NAME:LINE:COLUMN: error".
  std::string ErrorMessage() const;
  // Back to the start of a regular file, to read it again after checking it through.
  bool Rewind();
  bool CanRewind() const { return input_ && input_->IsRegularFile(); }

 private:
  std::optional<ScriptStep> Read();
  std::optional<ScriptStep> Fail(std::string message);
  std::optional<ScriptStep> ReadNamedStep();
  std::optional<ScriptStep> ReadCharacter(int lead);

  std::unique_ptr<InputStream> input_;
  std::vector<ScriptStep> given_;  // kept whole until the reader goes, so that taking a step frees nothing
  std::size_t nextGiven_ = 0;
  std::string name_;
  std::optional<ScriptStep> peeked_;
  int line_ = 1;
  int column_ = 1;
  std::string error_;
  int errorLine_ = 0;
  int errorColumn_ = 0;
};

// A whole script held in memory (tests, fuzzers): every step, or none and the first error.
struct KeyScript {
  std::vector<ScriptStep> steps;
  std::string error;
  int errorLine = 0;
  int errorColumn = 0;
};
KeyScript ParseKeyScript(std::string_view text);

}  // namespace traccia
