// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/headless/key_script.h"

#include <gtest/gtest.h>

namespace traccia {
namespace {

// Steps written compactly: a printable character as itself, another character as #code, an
// extended key as x<scan code>, a snapshot as snap:NAME, the pointer as @X,Y; separated by blanks.
std::string Steps(const KeyScript& script) {
  std::string text;
  for (const ScriptStep& step : script.steps) {
    if (!text.empty()) text += ' ';
    // Snapshots are told apart first, since their key is only a default one.
    if (step.snap) {
      text += "snap:";
      text += step.snapName;
    } else if (step.key.pointer) {
      text += '@' + std::to_string(step.key.x) + ',' + std::to_string(step.key.y);
    } else if (step.key.extended) {
      text += 'x';
      text += std::to_string(step.key.code);
    } else if (step.key.code > 32 && step.key.code < 127) {
      // Only 33 to 126 are written as themselves: a blank is the separator, so it becomes #32, and
      // a control code such as Enter becomes #13.
      text += static_cast<char>(step.key.code);
    } else {
      text += '#';
      text += std::to_string(step.key.code);
    }
  }
  return text;
}

// Among the cases, "<<Esc>" is a '<' and four ordinary characters, for the first pair is taken
// before a name is looked for. pause-, pause-1a and pause are allowed because only pause- followed
// by nothing but digits is reserved. € and ã have no code page 437 form, and both give the
// extended code 0.
TEST(ParseKeyScript, Steps) {
  const struct {
    std::string text;
    std::string steps;
  } cases[] = {
      {"", ""},
      {"1\nsin(w)\n", "1 #13 s i n ( w ) #13"},
      {"a\r\nb", "a #13 b"},
      {"a b", "a #32 b"},
      {"<Esc><Enter><Backspace><Tab>\t", "#27 #13 #8 #9 #9"},
      {"<Left><Right><Up><Down>", "x75 x77 x72 x80"},
      {"<F1><F2><F9><F10>", "x59 x60 x67 x68"},
      {"<<", "<"},
      {"<<Esc>", "< E s c >"},
      {"a>b", "a > b"},
      {"<snap title-1_B>x<snap end2>", "snap:title-1_B x snap:end2"},
      {"<snap pause-><snap pause-1a><snap pause>", "snap:pause- snap:pause-1a snap:pause"},
      {"ƒ(w) è", "#159 ( w ) #32 #138"},
      {"€ã", "x0 x0"},
      {"<click 450 240><click 0 0><click 639 479>a", "@450,240 @0,0 @639,479 a"},
  };
  for (const auto& c : cases) {
    KeyScript script = ParseKeyScript(c.text);
    // Checked as well as the steps, since a refused script has no steps and would look like an
    // empty one.
    EXPECT_EQ(script.error, "") << c.text;
    EXPECT_EQ(Steps(script), c.steps) << c.text;
  }
}

TEST(ParseKeyScript, ErrorsNameLineAndColumn) {
  const struct {
    // A std::string rather than a char pointer, so that the case with a NUL byte keeps its 3
    // bytes.
    std::string text;
    int line, column;
    // Long names are quoted by their first 20 characters. The 251 letters s are read up to '>' and
    // are one too many, while reading of the 300 letters k stops at 257.
    std::string error;
  } cases[] = {
      {"1\nsin<Foo>", 2, 4, "unknown key <Foo>"},
      {"<esc>", 1, 1, "unknown key <esc>"},
      {"<F11>", 1, 1, "unknown key <F11>"},
      {"<Up >", 1, 1, "unknown key <Up >"},
      {"<>", 1, 1, "unknown key <>"},
      {"èè<Enter\n>", 1, 3, "'<' without a closing '>'"},
      {"a\r\nb<Esc", 2, 2, "'<' without a closing '>'"},
      {"<snap>", 1, 1, "bad snapshot name in <snap>: use letters, digits, '-' and '_'"},
      {"x<snap a.b>", 1, 2, "bad snapshot name in <snap a.b>: use letters, digits, '-' and '_'"},
      {"<snap a b>", 1, 1, "bad snapshot name in <snap a b>: use letters, digits, '-' and '_'"},
      {"<snap ../x>", 1, 1, "bad snapshot name in <snap ../x>: use letters, digits, '-' and '_'"},
      {"\n\nab\xff", 3, 3, "not valid UTF-8"},
      {"\xC3\xA8\xA8", 1, 2, "not valid UTF-8"},
      {std::string("x\n\0", 3), 2, 1, "not text: a NUL byte"},
      {"<snap end>", 1, 1, "<snap end> is the snapshot taken at the end; choose another name"},
      {"a<snap pause-3>", 1, 2, "<snap pause-3> is a name of the snapshots taken at pauses; choose another name"},
      {"<snap " + std::string(251, 's') + ">", 1, 1,
       "the snapshot name in <snap ssssssssssssssssssss...> is longer than 250 characters"},
      {"<" + std::string(300, 'k') + ">", 1, 1, "unknown key <kkkkkkkkkkkkkkkkkkkk...>"},
      // Only pixels of the frame, in plain decimals.
      {"ab<click 640 0>", 1, 3, "bad <click 640 0>: write <click X Y>, X from 0 to 639 and Y from 0 to 479"},
      {"<click 0 480>", 1, 1, "bad <click 0 480>: write <click X Y>, X from 0 to 639 and Y from 0 to 479"},
      {"<click -1 5>", 1, 1, "bad <click -1 5>: write <click X Y>, X from 0 to 639 and Y from 0 to 479"},
      {"<click 10>", 1, 1, "bad <click 10>: write <click X Y>, X from 0 to 639 and Y from 0 to 479"},
      {"<click 10  5>", 1, 1, "bad <click 10  5>: write <click X Y>, X from 0 to 639 and Y from 0 to 479"},
      {"<click 10 5 >", 1, 1, "bad <click 10 5 >: write <click X Y>, X from 0 to 639 and Y from 0 to 479"},
      {"<click 00010 5>", 1, 1, "bad <click 00010 5>: write <click X Y>, X from 0 to 639 and Y from 0 to 479"},
      {"<click>", 1, 1, "unknown key <click>"},
  };
  for (const auto& c : cases) {
    KeyScript script = ParseKeyScript(c.text);
    EXPECT_EQ(script.error, c.error) << c.text;
    EXPECT_EQ(script.errorLine, c.line) << c.text;
    EXPECT_EQ(script.errorColumn, c.column) << c.text;
    // Steps before the error go too: the a and b ahead of <click 640 0> are not returned.
    EXPECT_TRUE(script.steps.empty()) << c.text;
  }
}

}  // namespace
}  // namespace traccia
