// SPDX-License-Identifier: GPL-2.0-or-later
// traccia on a bare pseudo-terminal that answers no query but those a test types, its raw
// output read as a terminal would show it: the colours it chooses by what the terminal says of
// itself, the mouse's reports it asks for, and the terminals it refuses before writing anything.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/pseudo_terminal.h"
#include "support/terminal_screen.h"

namespace traccia::support {
namespace {

namespace fs = std::filesystem;

constexpr const char* kQuestion = "Quante funzioni vuoi graficizzare ? (1 o 2) : ";

TerminalScreen ScreenOf(const std::string& output) {
  TerminalScreen screen(80, 25);
  screen.Write(output);
  return screen;
}

int RowHolding(const TerminalScreen& screen, const std::string& text) {
  for (int row = 0; row < 25; ++row)
    if (screen.Row(row).find(text) != std::string::npos) return row;
  return -1;
}

// The screen once the first answer is typed; then Ctrl-C ends the program.
struct FirstAnswer {
  std::string output;
  TerminalScreen screen{80, 25};
  int questionRow = -1;
};

FirstAnswer TypeTheFirstAnswer(const std::vector<std::string>& environment) {
  FirstAnswer result;
  PseudoTerminal program({"--display=terminal"}, environment);
  EXPECT_TRUE(program.ReadUntilText("(1 o 2)")) << program.Shown();
  program.Type("1");
  const std::string answered = std::string(kQuestion) + "1";
  EXPECT_TRUE(program.ReadUntil([&](const std::string& all) { return RowHolding(ScreenOf(all), answered) >= 0; }))
      << program.Shown();
  result.output = program.Shown();
  program.Type("\x03");
  EXPECT_EQ(program.Wait(), 130);
  result.screen = ScreenOf(result.output);
  result.questionRow = RowHolding(result.screen, answered);
  return result;
}

// No OSC 4 (the palette is never redefined): the banner on red, the body on blue, the
// question white and the answer yellow, by what the codes mean in any terminal, as the 256
// colours' cube entries nearest the PC's, or in direct colour exactly.
TEST(TerminalPty, ColoursByTheCodesMeaningWithoutRedefiningThePalette) {
  const struct {
    const char* colorTerm;
    bool exact;
  } cases[] = {{"", false}, {"truecolor", true}, {"24bit", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("COLORTERM=") + c.colorTerm);
    const FirstAnswer shown = TypeTheFirstAnswer(
        {"TERM=xterm-256color", std::string("COLORTERM=") + c.colorTerm, "NO_COLOR", "LANG=C.UTF-8"});
    EXPECT_EQ(shown.output.find("\x1b]4;"), std::string::npos);
    EXPECT_EQ(shown.output.find("\x1b]104"), std::string::npos);
    EXPECT_EQ(shown.output.find("38;2;") != std::string::npos, c.exact);
    ASSERT_GE(shown.questionRow, 1);
    const auto is = [&](int64_t colour, uint32_t pc) { return c.exact ? colour == pc : SameColourNearly(colour, pc); };
    for (int column = 0; column < 80; ++column) {
      EXPECT_TRUE(is(shown.screen.At(column, 0).background, 0xAA0000)) << "banner, column " << column;
      for (int row = 1; row < 25; ++row)
        EXPECT_TRUE(is(shown.screen.At(column, row).background, 0x0000AA)) << "row " << row << " column " << column;
    }
    EXPECT_TRUE(is(shown.screen.At(1, 0).foreground, 0x000000));
    const int answerColumn = int(std::string(kQuestion).size());
    for (int column = 0; column < answerColumn; ++column)
      EXPECT_TRUE(is(shown.screen.At(column, shown.questionRow).foreground, 0xFFFFFF)) << "question, column " << column;
    EXPECT_TRUE(is(shown.screen.At(answerColumn, shown.questionRow).foreground, 0xFFFF55));
  }
}

// NO_COLOR: no colour at all in the text screen; the banner in reverse video, the typed answer
// in bold, the rest plain.
TEST(TerminalPty, NoColorGivesReverseVideoAndBold) {
  const FirstAnswer shown = TypeTheFirstAnswer({"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR=1", "LANG=C.UTF-8"});
  EXPECT_EQ(shown.output.find("38;"), std::string::npos);
  EXPECT_EQ(shown.output.find("48;"), std::string::npos);
  ASSERT_GE(shown.questionRow, 1);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const ScreenCell& cell = shown.screen.At(column, row);
      EXPECT_EQ(cell.foreground, -1);
      EXPECT_EQ(cell.background, -1);
      EXPECT_EQ(cell.reverse, row == 0) << "row " << row << " column " << column;
    }
  }
  const int answerColumn = int(std::string(kQuestion).size());
  EXPECT_FALSE(shown.screen.At(0, shown.questionRow).bold);
  EXPECT_TRUE(shown.screen.At(answerColumn, shown.questionRow).bold);
}

// A forced protocol that the terminal's answers say it lacks is used all the same, after a
// notice on the last row for two seconds; one it has is used without a word.
TEST(TerminalPty, AForcedProtocolTheTerminalLacksIsSaidForTwoSeconds) {
  const struct {
    const char* graphics;
    const char* answer;  // to the device attributes
    const char* notice;  // "" for none
  } cases[] = {
      {"sixel", "\x1b[?62;22c", "Il terminale non dice di avere la grafica sixel: la uso lo stesso."},
      {"kitty", "\x1b[?62;4;22c", "Il terminale non dice di avere la grafica kitty: la uso lo stesso."},
      {"sixel", "\x1b[?62;4;22c", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.graphics) + " " + c.notice);
    PseudoTerminal program({"--display=terminal", std::string("--graphics=") + c.graphics}, {"LANG=C.UTF-8"}, 80, 25, 8,
                           16);
    ASSERT_TRUE(program.ReadUntilText("\x1b[c")) << program.Shown();
    // The notice cannot show before the answer is typed, so its two seconds are counted from
    // here, however late this test comes to read the screen.
    const auto answeredAt = std::chrono::steady_clock::now();
    program.Type(c.answer);
    // The first screen whole: its frame ends after the question.
    ASSERT_TRUE(program.ReadUntil([](const std::string& shown) {
      const std::size_t question = shown.find("(1 o 2)");
      return question != std::string::npos && shown.find("\x1b[?2026l", question) != std::string::npos;
    })) << program.Shown();
    const auto lastRowHasNotice = [&](const std::string& shown) {
      return *c.notice != '\0' && ScreenOf(shown).Row(24).find(c.notice) != std::string::npos;
    };
    if (*c.notice == '\0') {
      EXPECT_EQ(program.Shown().find("Il terminale"), std::string::npos);
    } else {
      EXPECT_TRUE(lastRowHasNotice(program.Shown())) << ScreenOf(program.Shown()).Row(24);
      EXPECT_TRUE(program.ReadUntil([&](const std::string& shown) { return !lastRowHasNotice(shown); }));
      EXPECT_GE(std::chrono::steady_clock::now() - answeredAt, std::chrono::milliseconds(1800));
    }
    program.Type("\x03");
    EXPECT_EQ(program.Wait(), 130);
  }
}

// The mouse in pixels (1016) where the terminal's answer says it knows them, turned on with
// SGR 1006 at the plot and off after it, or when Ctrl-C ends the program there; a pixel of
// the sixel picture, shrunk to 512 x 384 over 8 x 16 cells, moves the readout to the sample
// under it. A terminal that does not answer gets cell reports alone, and never 1016.
TEST(TerminalPty, PixelReportsWhereTheTerminalKnowsThem) {
  const struct {
    const char* answers;  // to the mode's query and the device attributes
    bool pixels;
    const char* click;    // frame column 450 (sample 125), or cell 45 (column 445, sample 123)
    const char* abscissa;
    const char* ordinate;
    bool endAtPlot;       // Ctrl-C at the plot, else Esc first
  } cases[] = {
      {"\x1b[?1016;2$y\x1b[?62;4;22c", true, "\x1b[<0;361;193M\x1b[<0;361;193m", " 7.50E-01", " 6.82E-01", false},
      {"\x1b[?1016;1$y\x1b[?62;4;22c", true, "\x1b[<0;361;193M", " 7.50E-01", " 6.82E-01", true},
      {"\x1b[?62;4;22c", false, "\x1b[<0;45;12M\x1b[<0;45;12m", " 6.90E-01", " 6.37E-01", false},
      {"\x1b[?1016;0$y\x1b[?62;4;22c", false, "\x1b[<0;45;12M", " 6.90E-01", " 6.37E-01", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.answers)));
    PseudoTerminal program({"--display=terminal"}, {"LANG=C.UTF-8"}, 80, 25, 8, 16);
    ASSERT_TRUE(program.ReadUntilText("\x1b[?1016$p\x1b[c")) << program.Shown();
    program.Type(c.answers);
    ASSERT_TRUE(program.ReadUntilText("(1 o 2)")) << program.Shown();
    program.Type("1\rsin(w)\r-3\r3\r");
    // The readout's values stand on the last row, under the picture.
    const auto readoutShows = [](const std::string& shown, const std::string& abscissa, const std::string& ordinate) {
      const std::string row = ScreenOf(shown).Row(24);
      return row.find("ascissa = " + abscissa) != std::string::npos && row.find("ordinata = " + ordinate) != std::string::npos;
    };
    ASSERT_TRUE(program.ReadUntil([&](const std::string& shown) {
      return shown.find("\x1b[?1006h") != std::string::npos && readoutShows(shown, " 0.00E+00", " 0.00E+00");
    })) << ScreenOf(program.Shown()).Row(24);
    const std::size_t mouseOn = program.Shown().find("\x1b[?1006h");
    EXPECT_EQ(program.Shown().find("\x1b[?1016h") != std::string::npos, c.pixels);
    if (c.pixels) {
      EXPECT_GT(program.Shown().find("\x1b[?1016h"), mouseOn);  // after 1006, or cells again
    }
    program.Type(c.click);
    ASSERT_TRUE(program.ReadUntil([&](const std::string& shown) { return readoutShows(shown, c.abscissa, c.ordinate); }))
        << ScreenOf(program.Shown()).Row(24);
    if (c.endAtPlot) {
      program.Type("\x03");
      EXPECT_EQ(program.Wait(), 130);
    } else {
      program.Type("\x1b");
      ASSERT_TRUE(program.ReadUntilText("Vuoi cambiare")) << program.Shown();
    }
    const std::string& shown = program.Shown();
    const std::size_t mouseOff = shown.find("\x1b[?1006l", mouseOn);
    EXPECT_NE(mouseOff, std::string::npos);
    if (c.pixels) {
      EXPECT_NE(shown.find("\x1b[?1016l", shown.find("\x1b[?1016h")), std::string::npos);
    } else {
      EXPECT_EQ(shown.find("\x1b[?1016h"), std::string::npos);
      EXPECT_EQ(shown.find("\x1b[?1016l"), std::string::npos);
    }
    if (!c.endAtPlot) {
      program.Type("\x03");
      EXPECT_EQ(program.Wait(), 130);
    }
  }
}

// A terminal that cannot show the screen gets nothing written to it: one line on standard
// error (the same terminal here, so that the line is all it shows), status 1. (With
// --display=auto it gets plain lines instead: text_display_test.cpp.)
TEST(TerminalPty, TerminalsThatCannotShowTheScreenGetNothing) {
  const fs::path dir = ScratchFolder();
  // A terminfo entry of its own that knows no cursor addressing.
  WriteWholeFile(dir / "nocup.src", "nocup|a terminal that cannot move its cursor,\n\tcols#80, lines#24, bel=^G, cr=\\r,\n");
  ASSERT_EQ(std::system(("tic -o " + ShellQuoted((dir / "terminfo").string()) + " " +
                         ShellQuoted((dir / "nocup.src").string()))
                            .c_str()),
            0);
  const std::string terminfo = "TERMINFO=" + (dir / "terminfo").string();
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    const char* error;
  } cases[] = {
      {{"--display=terminal"}, {"TERM=dumb"},
       "traccia: the terminal 'dumb' cannot show the screen: it cannot move the cursor (try --display=text or "
       "--display=window)"},
      {{"--display=terminal", "--graphics=sixel"}, {"TERM=nocup", terminfo},
       "traccia: the terminal 'nocup' cannot show the screen: it cannot move the cursor (try --display=text or "
       "--display=window)"},
      {{"--display=terminal"}, {"TERM"},
       "traccia: TERM is not set, so the terminal cannot be drawn (try --display=text or --display=window)"},
      {{"--display=terminal"}, {"TERM="},
       "traccia: TERM is not set, so the terminal cannot be drawn (try --display=text or --display=window)"},
      {{"--display=terminal"}, {"TERM=no-such-terminal"},
       "traccia: the terminal 'no-such-terminal' is not known to terminfo (try --display=text or --display=window)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    PseudoTerminal program(c.args, c.environment);
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_EQ(program.Shown(), std::string(c.error) + "\r\n");
  }
}

}  // namespace
}  // namespace traccia::support
