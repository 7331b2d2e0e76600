// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/output_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "app/command_words.h"

namespace traccia {
namespace {

TEST(OutputFormats, TheExtensionInAnyCaseNamesTheFormat) {
  // The temporary folder exists, so its path, which has no extension, is accepted as something
  // already there that is not a regular file. By contrast "plot" is refused, as is ".png", whose
  // only point starts the name; "plot.png." has the extension ".", which matches no row.
  const std::string folder = ::testing::TempDir();
  const struct {
    std::string path;
    const char* format;  // nullptr: refused
  } cases[] = {
      {"plot.png", "PNG"}, {"plot.PNG", "PNG"}, {"a.b/plot.Svg", "SVG"}, {"plot.PDF", "PDF"}, {"plot.Wav", "WAV"}, {"-", "PNG"}, {"/dev/stdout", "PNG"},
      {"/dev/fd/3", "PNG"}, {"/dev/null", "PNG"}, {folder, "PNG"},  // written directly: no file of a format
      {"plot.jpg", nullptr}, {"plot", nullptr}, {"a.b/plot", nullptr}, {".png", nullptr}, {"plot.png.", nullptr},
  };
  for (const auto& c : cases) {
    std::string error;
    const OutputFormat* format = FindOutputFormat(c.path, &error);
    // Both sides turn a null into "refused", so a refusal is compared as text and a null format is
    // never dereferenced.
    EXPECT_EQ(format == nullptr ? "refused" : std::string(format->name), c.format == nullptr ? "refused" : c.format)
        << c.path;
    if (c.format == nullptr) {
      EXPECT_NE(error.find("; the formats are PNG (.png), SVG (.svg), PDF (.pdf) and WAV (.wav)"), std::string::npos)
          << error;
    }
  }
}

// -o's value in the usage and the help names every format of the table.
TEST(OutputFormats, PlotsOptionNamesEachFormat) {
  // Stays empty if plot has no -o option, and then each search below fails.
  std::string_view value;
  for (const OptionWord& option : FindCommand("plot")->options) {
    if (option.name == "-o") value = option.value;
  }
  for (const OutputFormat& format : OutputFormats()) {
    // The closing bar keeps a longer extension from matching, so the last format needs a bar after
    // it too.
    EXPECT_NE(value.find("FILE" + std::string(format.extension) + "|"), std::string_view::npos) << format.name;
  }
}

}  // namespace
}  // namespace traccia
