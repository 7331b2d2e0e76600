// SPDX-License-Identifier: GPL-2.0-or-later
#include "machine/text_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_in_memory.h"

namespace traccia {
namespace {

using support::HeadlessInMemory;

// The console reads raw character codes, control characters and code page 437 bytes included,
// which a script's UTF-8 cannot all spell: every byte a character key, '\x01' the left arrow.
std::vector<ScriptStep> Keys(std::string_view bytes) {
  std::vector<ScriptStep> steps;
  for (char c : bytes) {
    const Key key = c == '\x01' ? Key::Extended(keys::kScanLeft) : Key::Character(static_cast<uint8_t>(c));
    steps.push_back(ScriptStep{false, key, ""});
  }
  return steps;
}

// The console holds references to the display and the presenter, so both are declared before it,
// and Type assigns a new script to the same presenter object instead of replacing it.
class ConsoleTest : public testing::Test {
 protected:
  void Type(std::string_view bytes) { presenter = HeadlessInMemory(Keys(bytes)); }
  // Screen row (1-based) as text, trailing blanks cut.
  std::string Row(int row) const {
    std::string text;
    for (int column = 0; column < kTextColumns; ++column) text += static_cast<char>(display.Cell(column, row - 1).character);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which yields the empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  int Attribute(int column, int row) const { return display.Cell(column - 1, row - 1).attribute; }
  // Cursor as a 1-based screen position.
  std::pair<int, int> Cursor() const { return {display.cursorColumn + 1, display.cursorRow + 1}; }

  Display display;
  HeadlessInMemory presenter;
  TextConsole console{display, presenter};
};

using Position = std::pair<int, int>;

TEST_F(ConsoleTest, StartsWithTheWholeScreenInLightGreyOnBlack) {
  console.MoveCursor(80, 25);
  EXPECT_EQ(Cursor(), Position(80, 25));
  console.WriteText("x");  // the last cell of the screen: scrolls at once
  EXPECT_EQ(Row(24), std::string(79, ' ') + "x");
  EXPECT_EQ(Attribute(80, 24), 0x07);
  EXPECT_EQ(Cursor(), Position(1, 25));
}

TEST_F(ConsoleTest, WindowsOutsideTheScreenChangeNothing) {
  console.SetTextWindow(10, 5, 20, 7);
  // Screen position 10 + 3 - 1 = 12, 5 + 2 - 1 = 6. An accepted window would move the cursor away
  // from it.
  console.MoveCursor(3, 2);
  // One step beyond each screen edge in turn, then left past right, top past bottom, negative
  // corners and a window wholly to the right of the screen.
  const int bad[][4] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
                        {21, 5, 20, 7}, {10, 8, 20, 7}, {-5, -5, 3, 3}, {81, 1, 81, 1}};
  for (const auto& w : bad) {
    console.SetTextWindow(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(Cursor(), Position(12, 6)) << w[0] << "," << w[1] << "," << w[2] << "," << w[3];
  }
  console.SetBackColor(1);
  console.ClearWindow();  // still the window 10,5 - 20,7
  // Background 1 over the default foreground 7. The cells just outside the window must keep 0x07.
  EXPECT_EQ(Attribute(10, 5), 0x17);
  EXPECT_EQ(Attribute(20, 7), 0x17);
  EXPECT_EQ(Attribute(9, 5), 0x07);
  EXPECT_EQ(Attribute(21, 7), 0x07);
  EXPECT_EQ(Attribute(10, 4), 0x07);
  EXPECT_EQ(Attribute(10, 8), 0x07);
  EXPECT_EQ(Cursor(), Position(10, 5));

  console.SetTextWindow(80, 25, 80, 25);  // one cell is a window
  EXPECT_EQ(Cursor(), Position(80, 25));
}

TEST_F(ConsoleTest, MoveCursorOutsideTheWindowIsIgnored) {
  console.SetTextWindow(1, 2, 80, 25);
  EXPECT_EQ(Cursor(), Position(1, 2));
  console.MoveCursor(2, 24);
  EXPECT_EQ(Cursor(), Position(2, 25));
  // Row 25 exists on the screen but not in this window, which is 24 rows high.
  for (Position p : {Position(0, 1), Position(1, 0), Position(81, 1), Position(1, 25), Position(-1, 3)}) {
    console.MoveCursor(p.first, p.second);
    EXPECT_EQ(Cursor(), Position(2, 25)) << p.first << "," << p.second;
  }
}

TEST_F(ConsoleTest, WriteWrapsAfterTheLastColumnAndScrollsWithTheCurrentColours) {
  console.SetTextWindow(11, 3, 15, 5);  // 5 x 3
  console.SetBackColor(1);
  console.SetForeColor(15);
  console.ClearWindow();
  // Five columns take abcde, and fg wraps to the second row.
  console.WriteText("abcdefg");
  EXPECT_EQ(Row(3), std::string(10, ' ') + "abcde");
  EXPECT_EQ(Row(4), std::string(10, ' ') + "fg");
  EXPECT_EQ(Cursor(), Position(13, 4));
  console.WriteLine("h");
  EXPECT_EQ(Cursor(), Position(11, 5));
  console.SetBackColor(4);
  console.SetForeColor(14);
  console.WriteLine("ij");  // from the bottom row: scrolls
  // The scroll pushed abcde out of the window, and both remaining rows moved up by one.
  EXPECT_EQ(Row(3), std::string(10, ' ') + "fgh");
  EXPECT_EQ(Row(4), std::string(10, ' ') + "ij");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Cursor(), Position(11, 5));
  EXPECT_EQ(Attribute(11, 4), 0x4E);
  EXPECT_EQ(Attribute(13, 4), 0x1F);  // an old blank moved up
  // The row that scrolls in is blanked in the colours current at that moment: 4 << 4 | 14 is 0x4E.
  for (int column = 11; column <= 15; ++column) EXPECT_EQ(Attribute(column, 5), 0x4E);
  EXPECT_EQ(Attribute(16, 5), 0x07);
  EXPECT_EQ(Attribute(10, 5), 0x07);
}

TEST_F(ConsoleTest, OneRowWindowTakesSeventyNineCharactersWithoutScrolling) {
  console.SetTextWindow(1, 1, 80, 1);
  console.WriteText(std::string(79, 'b'));
  EXPECT_EQ(Row(1), std::string(79, 'b'));
  EXPECT_EQ(Cursor(), Position(80, 1));
  // The 80th character fills the row and wraps; in a window of one row the scroll then removes the
  // very row just written.
  console.WriteText("c");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Cursor(), Position(1, 1));
  EXPECT_EQ(Row(2), "");
}

TEST_F(ConsoleTest, DeleteLineMovesTheRowsBelowUpAndBlanksTheBottomRow) {
  console.SetTextWindow(2, 1, 4, 4);
  // Each text fills a row of three columns, so the wrap after ddd on the bottom row already
  // scrolls aaa away.
  for (const char* text : {"aaa", "bbb", "ccc", "ddd"}) console.WriteText(text);
  console.WriteText("x");  // scrolled: rows bbb ccc ddd x
  console.MoveCursor(2, 2);
  console.SetBackColor(2);
  // Removes ccc, the cursor's row, and leaves the cursor where it was.
  console.DeleteLine();
  EXPECT_EQ(Row(1), " bbb");
  EXPECT_EQ(Row(2), " ddd");
  EXPECT_EQ(Row(3), " x");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Attribute(2, 4), 0x27);
  EXPECT_EQ(Attribute(1, 4), 0x07);
  EXPECT_EQ(Cursor(), Position(3, 2));
  console.MoveCursor(1, 4);  // at the bottom row only that row is blanked
  console.SetBackColor(5);
  console.DeleteLine();
  EXPECT_EQ(Row(3), " x");
  EXPECT_EQ(Attribute(3, 4), 0x57);
  EXPECT_EQ(Cursor(), Position(2, 4));
}

TEST_F(ConsoleTest, ReadLineEditingKeys) {
  // Among the cases are Backspace on an empty line, Esc, ignored keys (tab, control codes, 127,
  // the left arrow), bytes from 128 up and short limits. The literal is split after \x01 because
  // the c would be read as another hexadecimal digit.
  const struct {
    std::string typed;
    int maxLength;
    std::string result;
    // What stays on screen; maxLength does not shorten it.
    std::string echo;
  } cases[] = {
      {"sin(w)\r", 255, "sin(w)", "sin(w)"},
      {"\r", 255, "", ""},
      {"abc\b\bd\r", 255, "ad", "ad"},
      {"\b\bab\r", 255, "ab", "ab"},
      {"abc\x1bxy\r", 255, "xy", "xy"},
      {"abc\x1b\x1b\r", 255, "", ""},
      {"a\tb\x02\x1f\x7f\x01" "c\r", 255, "abc", "abc"},
      {"\x80\x9f\xff\r", 255, "\x80\x9f\xff", "\x80\x9f\xff"},
      {"1abc\r", 2, "1a", "1abc"},
      {"12\r", 0, "", "12"},
  };
  for (const auto& c : cases) {
    console.SetTextWindow(1, 1, 80, 25);
    console.ClearWindow();
    Type(c.typed);
    // The prompt shows that Backspace and Esc stop at the start of the line and do not erase what
    // stood before it.
    console.WriteText(">");
    EXPECT_EQ(console.ReadLine(c.maxLength), c.result) << c.typed;
    EXPECT_EQ(Row(1), ">" + c.echo) << c.typed;
    EXPECT_EQ(Cursor(), Position(1, 2)) << c.typed;
    EXPECT_TRUE(presenter.AllKeysTaken()) << c.typed;
  }
}

TEST_F(ConsoleTest, ReadLineTakesAtMost126Characters) {
  // The last four x are dropped at 126 characters. Backspace then removes the 126th and y takes
  // its place.
  Type(std::string(130, 'x') + "\by\r");
  EXPECT_EQ(console.ReadLine(255), std::string(125, 'x') + "y");
  EXPECT_EQ(Row(1), std::string(80, 'x'));
  // The 126 characters fill one row of 80 and 46 columns of the next.
  EXPECT_EQ(Row(2), std::string(45, 'x') + "y");
}

TEST_F(ConsoleTest, ReadLineEchoesInTheCurrentColoursAndEntersLikeWriteLine) {
  console.SetTextWindow(1, 2, 80, 3);
  console.SetBackColor(1);
  console.ClearWindow();
  // Row 2 of this window is screen row 3, its bottom row.
  console.MoveCursor(70, 2);
  console.SetForeColor(14);
  Type("abcdef\b\r");
  EXPECT_EQ(console.ReadLine(255), "abcde");
  // The Enter on the window's bottom row scrolled the echo up to screen row 2.
  EXPECT_EQ(Row(2), std::string(69, ' ') + "abcde");
  EXPECT_EQ(Attribute(70, 2), 0x1E);
  EXPECT_EQ(Attribute(74, 2), 0x1E);
  EXPECT_EQ(Attribute(75, 2), 0x1E);  // erased by Backspace in the current colours
  EXPECT_EQ(Attribute(76, 2), 0x17);
  EXPECT_EQ(Row(3), "");
  // The row scrolled in by Enter takes the yellow foreground set after the window was cleared.
  EXPECT_EQ(Attribute(1, 3), 0x1E);
  EXPECT_EQ(Attribute(1, 1), 0x07);
  EXPECT_EQ(Cursor(), Position(1, 3));
}

TEST_F(ConsoleTest, BackspaceCrossesAWrappedRow) {
  console.SetTextWindow(1, 1, 5, 3);
  // The f is alone on row 2. The first Backspace erases it, the second goes back to column 5 of
  // row 1 and erases e, so X lands there and Y wraps.
  Type("abcdef\b\bXY\r");
  EXPECT_EQ(console.ReadLine(255), "abcdXY");
  EXPECT_EQ(Row(1), "abcdX");
  EXPECT_EQ(Row(2), "Y");

  // The same where the wrap scrolled the window.
  console.ClearWindow();
  console.MoveCursor(1, 3);
  // Filling the bottom row scrolls abcde up to row 2. Backspace and Esc follow it there, so z is
  // written on row 2 and not on row 3.
  Type("abcde\b\x1bz\r");
  EXPECT_EQ(console.ReadLine(255), "z");
  EXPECT_EQ(Row(2), "z");
  EXPECT_EQ(Row(3), "");
}

TEST_F(ConsoleTest, ReadAnswerGivesTheFirstCharacterOr13) {
  const struct {
    std::string typed;
    uint8_t answer;
  } cases[] = {{"n\r", 'n'}, {"\r", 13}, {"Si\r", 'S'}, {" N\r", ' '}, {"x\b\r", 13}};
  for (const auto& c : cases) {
    Type(c.typed);
    EXPECT_EQ(console.ReadAnswer(), c.answer) << c.typed;
  }
}

TEST_F(ConsoleTest, WaitKeyGivesExtendedKeysAsZeroAndThenTheirScanCode) {
  presenter = HeadlessInMemory("<Left><Esc><Down>a");
  EXPECT_EQ(console.WaitKey(), 0);
  EXPECT_EQ(presenter.waits, 1);
  EXPECT_EQ(console.WaitKey(), 75);
  EXPECT_EQ(presenter.waits, 1);  // at once, without another key
  EXPECT_EQ(console.WaitKey(), 27);
  EXPECT_EQ(console.WaitKey(), 0);
  EXPECT_EQ(console.WaitKey(), 80);
  EXPECT_EQ(console.WaitKey(), 'a');
  EXPECT_EQ(Row(1), "");  // no echo
}

TEST_F(ConsoleTest, ThePointerPassesByTheLinesAndKeysButComesToWhoAsksForIt) {
  presenter = HeadlessInMemory("a<click 10 20>b\n<click 1 2><Left><click 3 4>x");
  // The click between a and b neither ends the line nor leaves a character in it.
  EXPECT_EQ(console.ReadLine(255), "ab");
  EXPECT_EQ(Row(1), "ab");
  EXPECT_EQ(console.WaitKey(), 0);  // the left arrow, the click before it passed by
  EXPECT_EQ(console.WaitKey(), 75);
  // The scan code was taken by the call before, so this one reads the next event, which is the
  // second click after the line.
  const Key click = console.WaitKeyOrPointer();
  EXPECT_TRUE(click.pointer);
  EXPECT_EQ(click.x, 3);
  EXPECT_EQ(click.y, 4);
  const Key x = console.WaitKeyOrPointer();
  EXPECT_FALSE(x.pointer);
  EXPECT_EQ(x.code, 'x');
  EXPECT_EQ(console.WaitKeyOrPointer().code, 27);  // input has ended
}

TEST_F(ConsoleTest, AfterInputEndsNothingWaitsAgain) {
  Type("ab");
  EXPECT_FALSE(console.InputEnded());
  EXPECT_EQ(console.ReadLine(255), "");  // ended in the middle of the line
  EXPECT_TRUE(console.InputEnded());
  EXPECT_EQ(console.WaitKey(), 27);
  EXPECT_EQ(console.ReadLine(255), "");
  EXPECT_EQ(console.ReadAnswer(), 13);
  // The waits are for a, for b and for the end of input; the later calls return without asking the
  // presenter.
  EXPECT_EQ(presenter.waits, 3);
}

TEST_F(ConsoleTest, PausesAndTonesGoToThePresenter) {
  console.StartTone(18);
  console.StartTone(-220);
  console.StartTone(19);
  console.StartTone(220);
  console.Pause(400);
  console.StopTone();
  // The tones of 18 and -220 leave no event, 19 being the lowest passed on. The pause moves the
  // presenter's clock, so the tone stops at 400.
  EXPECT_EQ(presenter.Events(), (std::vector<std::string>{"0 tone 19", "0 tone 220", "0 pause 400", "400 tone off"}));
}

}  // namespace
}  // namespace traccia
