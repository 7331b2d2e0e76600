// SPDX-License-Identifier: GPL-2.0-or-later
// `traccia sample` and `traccia plot` run as the real program: their output, their errors, and
// the picture `plot` writes compared with the plot drawn in this process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "real/real_text.h"
#include "dialogue/curves_to_plot.h"
#include "evaluator/sampler.h"
#include "plotter/plot.h"
#include "support/png_reading.h"
#include "support/program_run.h"

namespace traccia {
namespace {

namespace fs = std::filesystem;

using Outcome = support::ProgramRun;

fs::path Scratch() { return support::ScratchFolder(); }

Outcome Traccia(const std::vector<std::string>& args) { return support::RunTraccia(args); }

// The pieces between separators. Because getline reports no piece after a final separator, text
// ending in a newline gives exactly its number of lines, and empty text gives no pieces. Two
// separators side by side still give an empty piece between them.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

TEST(SampleCommand, OneLinePerSample) {
  const Outcome outcome = Traccia({"sample", "sin(w)", "--from", "-3", "--to", "3"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const std::vector<std::string> lines = Split(outcome.out, '\n');
  // Samples are numbered 0 to 200, both ends included. This must hold before the loop and the
  // checks below index into lines.
  ASSERT_EQ(lines.size(), 201u);
  for (int k = 0; k < 201; ++k) {
    const std::vector<std::string> fields = Split(lines[k], '\t');
    ASSERT_EQ(fields.size(), 4u) << lines[k];
    EXPECT_EQ(fields[0], std::to_string(k));
    // The abscissa has a fixed width: a minus or a blank takes the sign's place, so "-3.000E+00"
    // and " 0.000E+00" both have 10 characters.
    EXPECT_EQ(fields[1].size(), 10u) << lines[k];
  }
  EXPECT_EQ(Split(lines[0], '\t')[1], "-3.000E+00");
  EXPECT_EQ(Split(lines[0], '\t')[2], "-3");
  // Sample 100 is the middle of the range: -3 + 100 * 0.03 = 0. The unrounded third field must be
  // exactly 0, with no rounding left over, and so must the sine.
  EXPECT_EQ(lines[100], "100\t 0.000E+00\t0\t0");
  EXPECT_EQ(Split(lines[1], '\t')[1], "-2.970E+00");
  EXPECT_EQ(Split(lines[1], '\t')[2], "-2.9700000000011642");  // the Real nearest -3 + 0.03
}

TEST(SampleCommand, TwoCurvesOptionsInAnyOrderAndDoubleDash) {
  // The options stand before, between and after the expressions. The value columns follow the
  // order of the expressions: at w = -1 the first line ends in -1 for w, then -2 for 2*w.
  const Outcome two = Traccia({"sample", "--to", "1", "w", "--from", "-1", "2*w"});
  ASSERT_EQ(two.status, 0) << two.err;
  const std::vector<std::string> lines = Split(two.out, '\n');
  ASSERT_EQ(lines.size(), 201u);
  EXPECT_EQ(lines[0], "0\t-1.000E+00\t-1\t-1\t-2");
  // The 16 characters are 3 for the number, a tab, 10 for the abscissa, a tab and the first digit
  // of the unrounded abscissa. What follows that digit is left unchecked.
  EXPECT_EQ(lines[200].substr(0, 16), "200\t 1.000E+00\t1");

  // After -- an argument is an expression even if it starts with a minus, so -w is not taken for
  // an option. At w = -3 it gives 3.
  const Outcome minus = Traccia({"sample", "--from", "-3", "--to", "3", "--", "-w"});
  ASSERT_EQ(minus.status, 0) << minus.err;
  EXPECT_EQ(Split(minus.out, '\n')[0], "0\t-3.000E+00\t-3\t3");
}

// A value that is wrong is one line; a line not made of the command's words says where they are told.
TEST(SampleCommand, ErrorsAreReportedWithStatus2) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // In the second case 1/(1-w) fails only at the right end, w = 1, after 200 good samples. With
  // the check for empty output below, it shows that a late failure prints none of the earlier
  // lines.
  const Case cases[] = {
      {{"sqrt(w)", "--from", "-3", "--to", "3"}, "traccia: expression 1: SQRT of -3.000E+00 at w = -3.000E+00\n"},
      {{"w", "1/(1-w)", "--from", "-1", "--to", "1"}, "traccia: expression 2: division by zero at w = 1.000E+00\n"},
      {{"w", "--from", "-1E38", "--to", "1E38"}, "traccia: the abscissae from --from to --to pass the largest number\n"},
      {{"w+", "--from", "0", "--to", "1"},
       "traccia: expression 1: the text ends where a number, a name or '(' is needed\n"},
      {{"w", "--from", "1", "--to", "1"}, "traccia: --to must be greater than --from\n"},
      {{"w", "--from", "2", "--to", "1"}, "traccia: --to must be greater than --from\n"},
      {{"w", "--from", "1.5 ", "--to", "3"}, "traccia: --from '1.5 ' is not a number\n"},
      {{"w", "--from", "abc", "--to", "3"}, "traccia: --from 'abc' is not a number\n"},
      {{"w", "--from", "1e39", "--to", "3"}, "traccia: --from '1e39' is not a number\n"},
      {{"w", "--from", "1"}, "traccia: missing --to RIGHT\nTry 'traccia sample --help' for more information.\n"},
      {{"--from", "1", "--to", "2"}, "traccia: give one expression or two\nTry 'traccia sample --help' for more information.\n"},
      {{"w", "w", "w", "--from", "1", "--to", "2"}, "traccia: give one expression or two\nTry 'traccia sample --help' for more information.\n"},
      {{"w", "--from", "1", "--to", "2", "--cursor", "3"}, "traccia: unknown option '--cursor'\nTry 'traccia sample --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"sample"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome outcome = Traccia(args);
    // The first and last arguments name the case in a failure. No case may have empty args, or
    // both indexes would fall outside the vector.
    SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() - 1]);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.error);
  }
  // Blanks before a number are read, as in the dialogue.
  EXPECT_EQ(Traccia({"sample", "w", "--from", " 1.5", "--to", "1e3"}).status, 0);
}

// Each cause of a failed sample once, named as the mend needs it: a fault of the text by its
// character in the expression as typed, a fault of a value by the abscissa it met.
TEST(SampleCommand, ErrorsNameTheirCause) {
  struct Case {
    std::vector<std::string> expressions;
    const char* from;
    std::string error;
  };
  // Character positions count from 1 and include blanks: in 'w +  lnn(w)' LN is read from
  // characters 6 and 7, which leaves the N at 8. The value faults are all met at the left end, the
  // first sample; for example 1E38*w at 10 would be 1E39.
  const Case cases[] = {
      {{"2w"}, "1.5", "expression 1: a number touches the w at '2w': write 2*w"},
      {{"3 w"}, "1.5", "expression 1: a number touches the w at '3 w': write 3*w"},
      {{"w2"}, "1.5", "expression 1: a number touches the w at 'w2': write w*2"},
      {{"sin(2w)"}, "1.5", "expression 1: a number touches the w at '2w': write 2*w"},
      {{"w", "w3+1"}, "1.5", "expression 2: a number touches the w at 'w3': write w*3"},
      {{"1 0.5 W"}, "1.5", "expression 1: a number touches the w at '1 0.5 W': write 1 0.5*W"},
      {{"pi*w"}, "1.5", "expression 1: unknown name 'PI' at character 1"},
      {{"w*sin(w]"}, "1.5", "expression 1: ']' at character 8"},
      {{"w +  lnn(w)"}, "1.5", "expression 1: unknown name 'N' at character 8"},
      {{"sqrt(w)"}, "-1", "expression 1: SQRT of -1.000E+00 at w = -1.000E+00"},
      {{"ln(w)"}, "-1", "expression 1: LN of -1.000E+00 at w = -1.000E+00"},
      {{"arcsin(w)"}, "2", "expression 1: ARCSIN of 2.000E+00 at w = 2.000E+00"},
      {{"fact(w)"}, "-1", "expression 1: FACT of -1.000E+00 at w = -1.000E+00"},
      {{"1/(w+1)"}, "-1", "expression 1: division by zero at w = -1.000E+00"},
      {{"1E38*w"}, "10", "expression 1: a result beyond the largest number at w = 1.000E+01"},
      {{"(-w)^(-w)"}, "1", "expression 1: a negative base to a negative odd power at w = 1.000E+00"},
      {{"w", "w*w.5"}, "1", "expression 2: a number touches the w at 'w.5': write w*.5"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"sample"};
    args.insert(args.end(), c.expressions.begin(), c.expressions.end());
    // The right end is the same for all cases, so a new case needs a left end below 20; otherwise
    // the error about --to would come in place of its own.
    args.insert(args.end(), {"--from", c.from, "--to", "20"});
    const Outcome outcome = Traccia(args);
    // The last expression is the one at fault in each of these cases, also where there are two.
    SCOPED_TRACE(c.expressions.back());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "traccia: " + c.error + "\n");
  }
}

// The picture drawn here for the same request, as the dialogue would hand it to the plot.
IndexedImage DrawnHere(const std::string& expression1, const std::string& expression2, const char* left,
                       const char* right, int cursor) {
  CurveRequest request;
  request.Expression1 = expression1;
  request.Expression2 = expression2;
  request.twoCurves = !expression2.empty();
  // Sampling has to come before CurvesToPlot, which is given the request alone and not the two
  // ends. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_EQ(SampleCurves(request, ParseReal(left).value, ParseReal(right).value).expression, 0);
  const PlotCurves curves = CurvesToPlot(request);
  Display display;
  GraphicsScreen graphics(display);
  DrawPlotOnSample(graphics, curves, cursor);
  return GraphicsImage(display);
}

std::optional<IndexedImage> Plotted(std::vector<std::string> args) {
  const fs::path png = Scratch() / "plot.png";
  // Without this, a picture left by an earlier case could be read as the result of a run that
  // wrote nothing.
  fs::remove(png);
  // The option goes in front of the caller's arguments because some of them contain --, after
  // which -o would be read as an expression.
  args.insert(args.begin(), {"plot", "-o", png.string()});
  const Outcome outcome = Traccia(args);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out + outcome.err, "");
  return ReadIndexedPng(png.string());
}

TEST(PlotCommand, ThePictureOfTheInteractivePlot) {
  struct Case {
    std::vector<std::string> args;
    std::string expression1, expression2;
    const char* left;
    const char* right;
    int cursor;
  };
  // The fields after args repeat the same request for DrawnHere and must be kept in step with it.
  // Where args has no --cursor, the cursor is expected on the middle sample, 100.
  const Case cases[] = {
      {{"sin(w)", "--from", "-3", "--to", "3"}, "sin(w)", "", "-3", "3", 100},
      {{"--cursor", "0", "--to", "3", "sin(w)", "--from", "-3"}, "sin(w)", "", "-3", "3", 0},
      {{"w", "w/2", "--from", "-25", "--to", "25", "--cursor", "200"}, "w", "w/2", "-25", "25", 200},
      {{"--from", "-3", "--to", "3", "--", "-w"}, "-w", "", "-3", "3", 100},
      // Values up to 33!, far too wide a range for the mapping's products in Real.
      {{"fact(w)", "--from", "1", "--to", "33"}, "fact(w)", "", "1", "33", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression1 + " " + std::to_string(c.cursor));
    const std::optional<IndexedImage> image = Plotted(c.args);
    ASSERT_TRUE(image.has_value());
    // The size is checked apart from the pixels, since a flat list of 307200 pixels would be as
    // long for a picture of 480 by 640.
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 480);
    EXPECT_EQ(image->pixels, DrawnHere(c.expression1, c.expression2, c.left, c.right, c.cursor).pixels);
  }
}

TEST(PlotCommand, WideRangeCurveStaysInTheFrame) {
  const std::optional<IndexedImage> image = Plotted({"fact(w)", "--from", "1", "--to", "33"});
  ASSERT_TRUE(image.has_value());
  // Pixels are stored row by row, so (629, 25) is at 25 * 640 + 629 = 16629. The index is not
  // checked against the picture's size.
  auto at = [&](int x, int y) { return image->pixels[y * image->width + x]; };
  EXPECT_EQ(at(629, 25), 14);  // the last sample, 33!, on the top right corner
  // Left of the last few samples the curve lies on the x axis.
  int yellowOutside = 0;
  // Colour 14 may appear in columns 149 to 630 and rows 24 to 456, limits included; a pixel of it
  // anywhere else is counted.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (at(x, y) == 14 && (x < 149 || x > 630 || y < 24 || y > 456)) ++yellowOutside;
  EXPECT_EQ(yellowOutside, 0);
  // A picture with no curve would also pass the count above, so one point of it is looked for
  // here. Near the middle of the range the values are around 17!, about 3.6E14, which is nothing
  // beside the 8.7E36 of 33!.
  EXPECT_EQ(at(400, 416), 14);
}

// Through the whole program: 100 left presses reach sample 0 without a beep, the 101st beeps
// and leaves the crosshair there, and up beeps too.
TEST(PlotCommand, ReplayedCursorMovesAndBeeps) {
  const fs::path dir = Scratch() / "replay";
  fs::remove_all(dir);
  // The script lies beside the out folder and not in it, because a replay refuses a folder holding
  // a file that no replay wrote.
  fs::create_directories(dir / "out");
  std::string keys = "1\nw\n-25\n25\n";
  for (int i = 0; i < 101; ++i) keys += "<Left>";
  // The snapshot is taken before Esc, while the plot is still on the screen. The keys after it
  // leave the program, so the status is 0 and not the 3 of a script that runs out.
  keys += "<Up><snap plot><Esc>n\nN\n";
  // The unnamed stream is closed at the end of this statement, so the whole script is on disk
  // before the replay starts.
  std::ofstream(dir / "keys") << keys;
  const Outcome replay = Traccia({"replay", (dir / "keys").string(), "--out", (dir / "out").string()});
  ASSERT_EQ(replay.status, 0) << replay.err;

  const std::vector<std::string> events = Split(support::ReadWholeFile(dir / "out" / "events.log"), '\n');
  // 100 silent moves with one event each, then 7 events for the two beeps. The indexing below
  // relies on this count.
  ASSERT_EQ(events.size(), 107u);
  // Time advances by the pauses alone: move i starts at time i and its pause of 1 brings the clock
  // to i + 1.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(events[i], std::to_string(i) + " pause 1");
  const std::vector<std::string> beeps(events.begin() + 100, events.end());
  // The 101st Left starts at 100: its tone lasts 400, to 500, and a pause of 1 follows. Up
  // therefore beeps from 501 to 901, with no pause after it.
  EXPECT_EQ(beeps, (std::vector<std::string>{"100 tone 220", "100 pause 400", "500 tone off", "500 pause 1",
                                             "501 tone 220", "501 pause 400", "901 tone off"}));
  const std::optional<IndexedImage> snapshot = ReadIndexedPng((dir / "out" / "plot.png").string());
  ASSERT_TRUE(snapshot.has_value());
  EXPECT_EQ(snapshot->pixels, DrawnHere("w", "", "-25", "25", 0).pixels);
}

TEST(PlotCommand, UsageErrorsWriteNoFile) {
  const fs::path png = Scratch() / "never.png";
  fs::remove(png);
  // The cursor goes from 0 to 200, so 201 and -1 are the nearest values outside. The fourth case
  // leaves out -o, and the last one fails only when the curve is sampled.
  const std::vector<std::vector<std::string>> cases = {
      {"w", "--from", "-1", "--to", "1", "--cursor", "201", "-o", png.string()},
      {"w", "--from", "-1", "--to", "1", "--cursor", "-1", "-o", png.string()},
      {"w", "--from", "-1", "--to", "1", "--cursor", "1x", "-o", png.string()},
      {"w", "--from", "-1", "--to", "1"},
      {"w", "--from", "1", "--to", "-1", "-o", png.string()},
      {"sqrt(w)", "--from", "-1", "--to", "1", "-o", png.string()},
  };
  // Each case is copied, since the command's name is inserted in front of it.
  for (std::vector<std::string> args : cases) {
    args.insert(args.begin(), "plot");
    const Outcome outcome = Traccia(args);
    std::string joined;
    for (const std::string& arg : args) joined += arg + " ";
    SCOPED_TRACE(joined);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    const std::vector<std::string> lines = Split(outcome.err, '\n');
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("traccia: ", 0), 0u) << outcome.err;
    // A wrong value gives one line; a wrong command line may add the pointer to --help, and
    // nothing more.
    EXPECT_TRUE(lines.size() == 1 || (lines.size() == 2 && lines[1] == "Try 'traccia plot --help' for more information."))
        << outcome.err;
    EXPECT_FALSE(fs::exists(png));
  }
  // The request itself is good, so the run gets as far as writing the picture, and the message
  // ends with the system's own reason.
  const Outcome unwritable = Traccia({"plot", "w", "--from", "-1", "--to", "1", "-o", "/nonexistent/dir/x.png"});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.err, "traccia: cannot write '/nonexistent/dir/x.png': No such file or directory\n");
}

}  // namespace
}  // namespace traccia
