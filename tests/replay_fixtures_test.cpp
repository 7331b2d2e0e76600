// SPDX-License-Identifier: GPL-2.0-or-later
// Every folder tests/fixtures/CASE holding a script `keys` and a folder `expected/` is replayed
// through the real program; each file in expected/ must equal the output of the same name
// (.png by decoded pixels), `status` the exit status and `stderr` the standard error.
// TRACCIA_BLESS=1 copies the outputs over the files in expected/ instead (all of them when
// expected/ is empty), so a fixture's author picks the files that matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/cp437.h"
#include "machine/display.h"
#include "support/png_reading.h"
#include "support/program_run.h"

namespace traccia {
namespace {

namespace fs = std::filesystem;

// This lies in the source tree, not the build tree, so a blessing run changes the checked-in
// fixtures themselves.
const fs::path kFixtures = fs::path(TRACCIA_SOURCE_DIR) / "tests" / "fixtures";

using support::ProgramRun;
using support::ReadWholeFile;
using support::WriteWholeFile;

// The arguments are words without blanks.
ProgramRun RunIn(const fs::path& folder, const std::string& words, const std::string& input = "") {
  // Splitting is on white space alone and quotes mean nothing here, so a folder path with a blank
  // in it would reach the program as two arguments.
  std::vector<std::string> args;
  std::istringstream split(words);
  for (std::string word; split >> word;) args.push_back(word);
  support::RunOptions options;
  options.folder = folder;
  options.input = input;
  return support::RunTraccia(args, options);
}

// The script is named relative to `folder`, where the program runs, so its messages say 'keys' and
// not a path that differs from one machine to the next.
ProgramRun Replay(const fs::path& folder, const std::string& script, const fs::path& out) {
  return RunIn(folder, "replay " + script + " --out " + out.string());
}

// The test's own folder, and in it the new folder name.
fs::path FreshDir(const std::string& name) { return support::ScratchFolder() / name; }

// The error is dropped on purpose: with the error_code overload a folder that is missing or cannot
// be removed does not throw, and so cannot fail a test that has passed.
void RemoveDir(const fs::path& dir) {
  std::error_code error;
  fs::remove_all(dir, error);
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  std::error_code error;
  // With the error_code, a fixtures folder that cannot be opened gives an empty list instead of an
  // exception while the tests are being registered.
  for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures, error)) {
    if (fs::is_regular_file(entry.path() / "keys") && fs::is_directory(entry.path() / "expected")) {
      names.push_back(entry.path().filename().string());
    }
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// Text of nothing but blanks gives "". For "2\n" the first and last kept characters are both at 0,
// so the length is 0 - 0 + 1 and the result is "2".
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Two files that are compressed differently but decode to the same pixels pass. The ASSERTs leave
// only this function, so the caller goes on to the next file.
void ExpectSamePicture(const fs::path& actual, const fs::path& expected) {
  std::optional<IndexedImage> got = ReadIndexedPng(actual.string());
  std::optional<IndexedImage> want = ReadIndexedPng(expected.string());
  ASSERT_TRUE(want) << expected << " is not an indexed PNG";
  ASSERT_TRUE(got) << actual << " is not an indexed PNG";
  // The sizes must agree before the loop, which indexes both pixel arrays by the length of the
  // first.
  ASSERT_EQ(got->width, want->width);
  ASSERT_EQ(got->height, want->height);
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < got->pixels.size(); ++i) {
    // The count goes up only when the pixels differ, and `first` is set only while it is still 0.
    // In a picture 640 wide, a first difference at index 1290 is reported as x 10, y 2.
    if (got->pixels[i] != want->pixels[i] && differing++ == 0) first = i;
  }
  EXPECT_EQ(differing, 0u) << "pixels differ, the first at x " << first % got->width << " y " << first / got->width;
}

// Names the first line that differs rather than printing whole screens.
void ExpectSameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return;
  std::istringstream got(actual), want(expected);
  std::string gotLine, wantLine;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(got, gotLine));
    const bool wanted = static_cast<bool>(std::getline(want, wantLine));
    if (!more && !wanted) break;
    // When one text ends early, `more` and `wanted` differ, and the missing line is shown as
    // (none).
    if (more != wanted || gotLine != wantLine) {
      ADD_FAILURE() << "line " << line << " differs:\n  got      \"" << (more ? gotLine : "(none)") << "\"\n  expected \""
                    << (wanted ? wantLine : "(none)") << "\"";
      return;
    }
  }
  // Reached when every line is equal but the strings are not: getline drops the '\n', so "a\n" and
  // "a" differ only here. A '\r' stays in the line and is caught in the loop.
  ADD_FAILURE() << "the texts differ in their line ends";
}

// The parameter is the name of a folder in kFixtures.
class ReplayFixture : public testing::TestWithParam<std::string> {};

TEST_P(ReplayFixture, OutputsAreTheExpectedOnes) {
  const fs::path fixture = kFixtures / GetParam();
  const fs::path expected = fixture / "expected";
  const fs::path out = FreshDir(GetParam());
  const ProgramRun outcome = Replay(fixture, "keys", out);

  std::vector<std::string> names;
  // What is in expected/ decides what is compared; an output without a counterpart there is
  // ignored.
  for (const fs::directory_entry& entry : fs::directory_iterator(expected)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());

  const char* bless = std::getenv("TRACCIA_BLESS");
  if (bless && std::string(bless) == "1") {
    // A first blessing takes every output. `out` may not exist if the replay failed early, hence
    // the error_code; the status is recorded even then, and the standard error if there was some.
    if (names.empty()) {
      std::error_code error;
      for (const fs::directory_entry& entry : fs::directory_iterator(out, error)) names.push_back(entry.path().filename().string());
      names.push_back("status");
      if (!outcome.err.empty()) names.push_back("stderr");
    }
    for (const std::string& name : names) {
      // These two names come from the run's outcome, not from files in `out`, so they are handled
      // before the lookup there.
      if (name == "status") {
        WriteWholeFile(expected / name, std::to_string(outcome.status) + "\n");
      } else if (name == "stderr") {
        WriteWholeFile(expected / name, outcome.err);
      } else if (fs::exists(out / name)) {
        // Without overwrite_existing, copy_file reports an error for a file that is already in
        // expected/.
        fs::copy_file(out / name, expected / name, fs::copy_options::overwrite_existing);
      } else {
        ADD_FAILURE() << "the replay wrote no " << name;
      }
    }
    if (!HasFailure()) RemoveDir(out);
    return;
  }

  // Without this check an empty expected/ would pass, as the loop below would compare nothing.
  EXPECT_FALSE(names.empty()) << "expected/ is empty, nothing is compared; run with TRACCIA_BLESS=1 to take "
                                 "every output, then keep the files that matter";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    if (name == "status") {
      // The blessed status ends in a newline, which is trimmed before comparing; the standard
      // error is compared byte for byte.
      EXPECT_EQ(std::to_string(outcome.status), Trimmed(ReadWholeFile(expected / name)));
    } else if (name == "stderr") {
      EXPECT_EQ(outcome.err, ReadWholeFile(expected / name));
    } else if (!fs::exists(out / name)) {
      ADD_FAILURE() << "the replay wrote no " << name << " (exit status " << outcome.status << ", "
                    << outcome.err << ")";
    } else if (fs::path(name).extension() == ".png") {
      ExpectSamePicture(out / name, expected / name);
    } else {
      ExpectSameText(ReadWholeFile(out / name), ReadWholeFile(expected / name));
    }
  }
  // After a failure the outputs stay on disk, to be looked at beside the expected ones.
  if (!HasFailure()) RemoveDir(out);
}

// GoogleTest takes only letters, digits and underscores in these names: "log-axis.2" becomes
// "log_axis_2". Folders "a-b" and "a_b" would get the same name, which GoogleTest rejects as a
// duplicate.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReplayFixture, testing::ValuesIn(FixtureNames()), TestName);
// With no fixtures the list above is empty, and GoogleTest would otherwise report the suite as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayFixture);

// The replay command's own behaviour, independent of what the program shows.
class ReplayCommand : public testing::Test {
 protected:
  void SetUp() override {
    dir = support::ScratchFolder();
  }
  void TearDown() override {
    if (!HasFailure()) RemoveDir(dir);
  }
  // Each call overwrites `keys`, so one test can replay several scripts in turn.
  ProgramRun ReplayText(const std::string& keys, const fs::path& out) {
    WriteWholeFile(dir / "keys", keys);
    return Replay(dir, "keys", out);
  }
  fs::path dir;
};

TEST_F(ReplayCommand, ScriptErrorsNameLineAndColumnAndNothingRuns) {
  // Lines and columns count from 1, and columns count characters: the two bytes C3 A8 are one, so
  // the '<' after them is at column 2. In the last case "\r\n" is a single line end, so '<' is at
  // 2:1.
  const struct {
    std::string keys;
    std::string message;
  } cases[] = {
      {"1\nab<Foo>\n", "traccia: keys:2:3: unknown key <Foo>\n"},
      {"\xC3\xA8<snap a/b>", "traccia: keys:1:2: bad snapshot name in <snap a/b>: use letters, digits, '-' and '_'\n"},
      {"1\r\n<Esc", "traccia: keys:2:1: '<' without a closing '>'\n"},
  };
  for (const auto& c : cases) {
    ProgramRun outcome = ReplayText(c.keys, dir / "out");
    EXPECT_EQ(outcome.status, 2) << c.keys;
    EXPECT_EQ(outcome.err, c.message);
    // Valid keys stand before the error in each script, yet not even the output folder may be
    // made.
    EXPECT_FALSE(fs::exists(dir / "out")) << c.keys;
  }
}

TEST_F(ReplayCommand, MissingScriptOrUnwritableFolderIsReportedWithStatus2) {
  WriteWholeFile(dir / "file", "");
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {"replay missing --out out", "traccia: cannot read the script 'missing': No such file or directory\n"},
      {"replay . --out out", "traccia: cannot read the script '.': Is a directory\n"},
      {"replay keys --out file", "traccia: cannot make the folder 'file': Not a directory\n"},
      {"replay keys --out file/below", "traccia: cannot make the folder 'file/below': Not a directory\n"},
      {"replay keys --out a --out b", "traccia: option '--out' given twice\nTry 'traccia replay --help' for more information.\n"},
      {"replay keys", "traccia: missing --out DIR\nTry 'traccia replay --help' for more information.\n"},
      {"replay keys other --out out", "traccia: give one SCRIPT\nTry 'traccia replay --help' for more information.\n"},
      {"replay keys --out out --speed 2", "traccia: unknown option '--speed'\nTry 'traccia replay --help' for more information.\n"},
  };
  // The script has to exist, so that the cases naming `keys` fail for the reason they test and not
  // for a missing script.
  WriteWholeFile(dir / "keys", "");
  for (const auto& c : cases) {
    ProgramRun outcome = RunIn(dir, c.args);
    EXPECT_EQ(outcome.status, 2) << c.args;
    EXPECT_EQ(outcome.err, c.err) << c.args;
  }
}

// A script that is not a plain file, such as a pipe, is read all the same.
TEST_F(ReplayCommand, ScriptMayComeFromAPipe) {
  ProgramRun outcome = RunIn(dir, "replay /dev/stdin --out out", "<snap first>");
  // Status 3 is the expected end here: the script runs out while the program still waits for
  // input.
  EXPECT_EQ(outcome.status, 3) << outcome.err;
  EXPECT_TRUE(fs::exists(dir / "out" / "first.txt"));
}

// The text snapshot's picture is its .txt and .attr drawn with the text-mode font.
TEST_F(ReplayCommand, SnapshotsReadBackAndAgreeWithEachOther) {
  // Neither folder exists yet, so the replay has to make the parent as well.
  const fs::path out = dir / "new" / "folders";
  ProgramRun outcome = ReplayText("<snap first>", out);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "traccia: input ended\n");
  EXPECT_TRUE(fs::exists(out / "events.log"));
  // The script asks only for `first`; the replay writes `end` by itself when the input is over.
  for (const char* name : {"first", "end"}) {
    SCOPED_TRACE(name);
    std::istringstream text(ReadWholeFile(out / (std::string(name) + ".txt")));
    std::istringstream attributes(ReadWholeFile(out / (std::string(name) + ".attr")));
    Display display;
    std::string textLine, attributeLine;
    int row = 0;
    for (; std::getline(text, textLine) && std::getline(attributes, attributeLine); ++row) {
      // Stops a surplus line from writing beyond the display's last row; the check after the loop
      // catches missing ones.
      ASSERT_LT(row, kTextRows);
      std::optional<std::string> cells = Utf8ToCp437(textLine);
      ASSERT_TRUE(cells);
      // Counted after conversion, since a character may take several bytes in UTF-8 but is one
      // cell in CP437.
      ASSERT_EQ(cells->size(), 80u);
      ASSERT_EQ(attributeLine.size(), 160u);
      for (int column = 0; column < kTextColumns; ++column) {
        // Each attribute is two hexadecimal digits: column 3 reads the characters at 6 and 7, and
        // "1F" there gives 31.
        display.Cell(column, row) = {static_cast<uint8_t>((*cells)[column]),
                                     static_cast<uint8_t>(std::stoi(attributeLine.substr(2 * column, 2), nullptr, 16))};
      }
    }
    EXPECT_EQ(row, kTextRows);
    std::optional<IndexedImage> picture = ReadIndexedPng((out / (std::string(name) + ".png")).string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 400);
    // Compared inside EXPECT_TRUE, so a mismatch does not print the pixel arrays.
    EXPECT_TRUE(picture->pixels == RenderTextScreen(display).pixels);
  }
}

}  // namespace
}  // namespace traccia
