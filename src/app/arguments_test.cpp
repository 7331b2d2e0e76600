// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/arguments.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

TEST(ParseArguments, OptionsInAnyOrderAndDoubleDashEndsThem) {
  ParsedArguments parsed = ParseArguments({"--from", "-3", "sin(w)", "-o", "x.png", "--to=3", "--", "-w"},
                                          {"--from", "--to", "-o"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"sin(w)", "-w"}));
  EXPECT_EQ(parsed.options["--from"], "-3");
  EXPECT_EQ(parsed.options["--to"], "3");
  EXPECT_EQ(parsed.options["-o"], "x.png");
}

TEST(ParseArguments, Errors) {
  EXPECT_EQ(ParseArguments({"--from"}, {"--from"}).error, "option --from needs a value");
  EXPECT_EQ(ParseArguments({"-2^2"}, {}).error, "unknown option -2^2");
  EXPECT_EQ(ParseArguments({"--help=x"}, {}, {"--help"}).error, "unknown option --help=x");
  EXPECT_EQ(ParseArguments({"--out", "a", "--out=b"}, {"--out"}).error, "option --out given twice");
  EXPECT_EQ(ParseArguments({"-v", "x", "-v"}, {}, {"-v"}).error, "option -v given twice");
  EXPECT_EQ(ParseArguments({"-"}, {}).positionals, (std::vector<std::string>{"-"}));
}

}  // namespace
}  // namespace traccia
