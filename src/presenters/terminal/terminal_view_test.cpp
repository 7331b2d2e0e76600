// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/terminal/terminal_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/devices.h"
#include "plotter/plot.h"
#include "presenters/terminal/picture_captions.h"
#include "support/headless_in_memory.h"
#include "support/plot_testing.h"

namespace traccia {
namespace {

// The terminal in memory: what it was sent, and how often the keys' modes were changed.
struct MemoryOutput : TerminalOutput {
  std::string written;
  bool refuses = false;  // a terminal that has gone
  int keysTaken = 0, keysGivenBack = 0;

  bool Write(std::string_view bytes) override {
    if (refuses) return false;
    written += bytes;
    return true;
  }
  bool CutShort() const override { return false; }
  void TakeKeys() override { ++keysTaken; }
  void GiveBackKeys() override { ++keysGivenBack; }
  std::string Take() { return std::exchange(written, ""); }
};

TerminalDescription Xterm() {
  TerminalDescription terminal;
  terminal.name = "xterm-256color";
  terminal.moveCursor = "\x1b[%i%p1%d;%p2%dH";
  terminal.clear = "\x1b[H\x1b[2J";
  terminal.enterAlternate = "\x1b[?1049h";
  terminal.leaveAlternate = "\x1b[?1049l";
  terminal.hideCursor = "\x1b[?25l";
  terminal.showCursor = "\x1b[?25h";
  terminal.colors = 256;
  return terminal;
}

// 80 x 31 cells of 8 x 16 pixels: the frame at its own size over 80 x 30 of them.
TerminalProbe Probe(ProtocolPlan plan, TerminalGeometry geometry = {80, 31, 8, 16}) {
  TerminalProbe probe;
  probe.plan = plan;
  probe.geometry = geometry;
  return probe;
}

// xterm's cells in colours and Unicode, or as look says.
CellLook XtermLook(CellCharacters characters = CellCharacters::kUnicode, CellColors colors = CellColors::kColors) {
  const TerminalDescription terminal = Xterm();
  return {ChooseColorDepths(terminal.colors, terminal.rgb, "", colors == CellColors::kNone ? "1" : ""), characters,
          colors};
}

// The view over a terminal in memory, with the writers the plan allows or those given.
struct View {
  explicit View(const TerminalProbe& probe, const CellLook& look = XtermLook())
      : View(probe, PictureWritersFor(probe.plan), look) {}
  View(const TerminalProbe& probe, std::vector<std::unique_ptr<PictureWriter>> writers,
       const CellLook& look = XtermLook())
      : view(Xterm(), probe, &output, look, std::move(writers)) {}
  MemoryOutput output;
  TerminalView view;
};

// A text screen with line on its top row.
Display TextDisplay(std::string_view line) {
  Display display;
  for (std::size_t i = 0; i < line.size(); ++i) display.Cell(int(i), 0).character = uint8_t(line[i]);
  display.Changed();
  return display;
}

// y = w^2 drawn by the plotter, its crosshair on a sample that can be moved.
struct Plot {
  explicit Plot(int sample = 100) : devices(presenter) { MoveTo(sample); }
  void MoveTo(int sample) { DrawPlotOnSample(devices.graphics, support::OneCurve("-1", "1", [](Real x) { return x * x; }), sample); }
  const Display& display() const { return devices.display; }
  support::HeadlessInMemory presenter;
  Devices devices;
};

int Count(const std::string& text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

bool HasBraille(const std::string& utf8) { return utf8.find("\xe2\xa0") != std::string::npos || utf8.find("\xe2\xa1") != std::string::npos; }

TEST(TerminalView, TheTextScreenAndThenOnlyTheCellsThatChanged) {
  View v(Probe({PictureProtocol::kKitty, false}));
  Display display = TextDisplay("Funzione y = f(w)");
  ASSERT_TRUE(v.view.Show(display));
  const std::string first = v.output.Take();
  EXPECT_EQ(v.output.keysTaken, 1);
  EXPECT_NE(first.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(first.find("Funzione y = f(w)"), std::string::npos);
  EXPECT_EQ(first.find("\x1b[?1002h"), std::string::npos) << "no mouse over a text screen";

  // Unchanged, nothing is sent; one cell changed, that cell alone.
  ASSERT_TRUE(v.view.Show(display));
  EXPECT_EQ(v.output.Take(), "");
  display.Cell(5, 2).character = 'X';
  display.Changed();
  ASSERT_TRUE(v.view.Show(display));
  const std::string step = v.output.Take();
  EXPECT_NE(step.find("\x1b[3;6H"), std::string::npos) << step;
  EXPECT_NE(step.find('X'), std::string::npos);
  EXPECT_EQ(step.find("Funzione"), std::string::npos);
  EXPECT_EQ(v.output.keysTaken, 1);

  // What stays once the program has left: that screen; after a plot, nothing.
  EXPECT_EQ(v.view.LastText()[2 * kTextColumns + 5].character, 'X');
  const std::optional<std::string> last = v.view.LastScreen(display, false);
  ASSERT_TRUE(last.has_value());
  EXPECT_NE(last->find("Funzione y = f(w)"), std::string::npos);
  const Plot plot;
  EXPECT_FALSE(v.view.LastScreen(plot.display(), false).has_value());
  // Ended by a signal while the plot was coming: the text the user saw.
  EXPECT_TRUE(v.view.LastScreen(plot.display(), true).has_value());

  v.view.Close();
  EXPECT_NE(v.output.Take().find("\x1b[?1049l"), std::string::npos);
  EXPECT_EQ(v.output.keysGivenBack, 1);
}

// What the first frame of a plot and then a crosshair step are sent as, for each plan.
TEST(TerminalView, EachPlanShowsThePlotWithItsWriter) {
  const struct {
    ProtocolPlan plan;
    const char* frame;  // in the first frame
    const char* step;   // in a crosshair step's
    const char* notInStep;
  } cases[] = {
      // The cells that changed, as pictures of their own over the whole one.
      {{PictureProtocol::kKitty, false}, "\x1b_Ga=T,f=100,i=1704,", "i=1705,", "i=1704,"},
      // Through tmux whole pictures, wrapped for its passthrough.
      {{PictureProtocol::kKitty, true}, "\x1bPtmux;", "i=1704,", "i=1705,"},
      {{PictureProtocol::kIterm2, false}, "\x1b]1337;File=", "\x1b]1337;File=", "\x1b_G"},
      // Bands of changed cells: a sixel at the band's first row, not the top.
      {{PictureProtocol::kSixel, false}, "\x1b[1;1H\x1bP", "\x1bP", "\x1b[1;1H\x1bP"},
      {{PictureProtocol::kSixel, true}, "\x1bPtmux;", "\x1bPtmux;", "\x1b_G"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ProtocolName(c.plan.protocol) + std::string(c.plan.throughTmux ? " through tmux" : ""));
    View v(Probe(c.plan));
    Plot plot;
    ASSERT_TRUE(v.view.Show(plot.display()));
    const std::string frame = v.output.Take();
    EXPECT_NE(frame.find(c.frame), std::string::npos);
    EXPECT_FALSE(HasBraille(frame));
    EXPECT_NE(frame.find("\x1b[?1002h\x1b[?1006h"), std::string::npos) << "the mouse at the plot";
    plot.MoveTo(101);
    ASSERT_TRUE(v.view.Show(plot.display()));
    const std::string step = v.output.Take();
    EXPECT_NE(step.find(c.step), std::string::npos);
    EXPECT_EQ(step.find(c.notInStep), std::string::npos);
    EXPECT_TRUE(v.view.ShowsPixels());
  }
}

// Symbols from the plot's model: the curve in braille, the readout's texts in the cells.
TEST(TerminalView, SymbolsAreDrawnFromThePlotsModel) {
  View v(Probe({PictureProtocol::kSymbols, false}, {80, 25, 0, 0}));
  EXPECT_FALSE(v.view.ShowsPixels());
  Plot plot;
  ASSERT_TRUE(v.view.Show(plot.display()));
  const std::string frame = v.output.Take();
  EXPECT_TRUE(HasBraille(frame));
  EXPECT_NE(frame.find("ascissa"), std::string::npos);
  EXPECT_EQ(frame.find("\x1b_G"), std::string::npos);
  EXPECT_EQ(frame.find("\x1bP"), std::string::npos);
  // A step sends the few cells that changed.
  plot.MoveTo(101);
  ASSERT_TRUE(v.view.Show(plot.display()));
  const std::string step = v.output.Take();
  EXPECT_GT(step.size(), 0u);
  EXPECT_LT(step.size(), frame.size() / 4);
}

// Symbols as the environment asked: without colour codes under NO_COLOR (the readout in
// reverse video), in ASCII alone for --graphics=ascii.
TEST(TerminalView, SymbolsInTheLookAskedFor) {
  const struct {
    CellCharacters characters;
    CellColors colors;
  } cases[] = {
      {CellCharacters::kUnicode, CellColors::kColors},
      {CellCharacters::kUnicode, CellColors::kNone},
      {CellCharacters::kAscii, CellColors::kColors},
      {CellCharacters::kAscii, CellColors::kNone},
  };
  for (const auto& c : cases) {
    const bool ascii = c.characters == CellCharacters::kAscii;
    const bool none = c.colors == CellColors::kNone;
    SCOPED_TRACE(std::string(ascii ? "ascii" : "unicode") + (none ? ", no colours" : ", colours"));
    View v(Probe({PictureProtocol::kSymbols, false}, {100, 30, 0, 0}), XtermLook(c.characters, c.colors));
    Plot plot;
    ASSERT_TRUE(v.view.Show(plot.display()));
    const std::string frame = v.output.Take();
    EXPECT_NE(frame.find("ascissa"), std::string::npos);
    EXPECT_EQ(frame.find("38;5;") == std::string::npos, none);
    EXPECT_EQ(frame.find("48;5;") == std::string::npos, none);
    if (none) {
      EXPECT_NE(frame.find("\x1b[0;7m"), std::string::npos) << "the readout reversed";
    }
    EXPECT_EQ(HasBraille(frame), !ascii);
    EXPECT_EQ(std::any_of(frame.begin(), frame.end(), [](char b) { return uint8_t(b) >= 0x80; }), !ascii);
  }
}

// A picture below its own size has its texts around it: the readout's values on the row
// under it, white on red, and the picture's texts beside it from the top row down; at its own
// size, none.
TEST(TerminalView, AShrunkPicturesTextsStandAroundIt) {
  // 120 x 25 cells of 8 x 16: the picture 384 pixels high, 512 wide, over 64 columns.
  View v(Probe({PictureProtocol::kKitty, false}, {120, 25, 8, 16}));
  Plot plot;
  ASSERT_TRUE(v.view.Show(plot.display()));
  const std::string frame = v.output.Take();
  const PictureArea area = FitPicture({120, 25, 8, 16});
  ASSERT_LT(area.pixelWidth, kGraphicsWidth);
  const std::vector<PictureCaption> captions = PictureCaptions(plot.display().plot, area, 120, 25);
  ASSERT_GE(captions.size(), 3u);
  for (const PictureCaption& caption : captions) {
    SCOPED_TRACE(std::to_string(caption.row) + ":" + std::to_string(caption.column) + " " + caption.text);
    const std::string at = "\x1b[" + std::to_string(caption.row + 1) + ";" + std::to_string(caption.column + 1) + "H";
    const std::size_t placed = frame.find(at);
    ASSERT_NE(placed, std::string::npos);
    // After the move the text's colours, then the text itself.
    const std::size_t text = frame.find(caption.text.substr(0, 8), placed);
    ASSERT_NE(text, std::string::npos);
    const std::string colours = frame.substr(placed + at.size(), text - placed - at.size());
    EXPECT_LE(colours.size(), 24u) << "the text follows its move";
    if (caption.readout) {
      EXPECT_NE(colours.find("48;5;124"), std::string::npos) << "white on red: " << ::testing::PrintToString(colours);
    }
  }
  EXPECT_TRUE(captions[0].readout);
  EXPECT_EQ(captions[0].row, area.rows);
  EXPECT_EQ(captions[1].row, 0) << "the title beside the picture's top";

  // At its own size the picture's texts are legible: no captions.
  View whole(Probe({PictureProtocol::kKitty, false}));
  ASSERT_TRUE(whole.view.Show(plot.display()));
  EXPECT_EQ(whole.output.Take().find("ascissa"), std::string::npos);
}

// kitty's patches need the frame at one pixel a pixel over whole cells: on cells of 9 x 18 the
// frame is 720 pixels wide, and whole pictures are sent until the cells are 8 x 16 again.
TEST(TerminalView, PatchesWhereTheyFitWholePicturesWhereNot) {
  View v(Probe({PictureProtocol::kKitty, false}));
  Plot plot;
  v.view.Resize({80, 31, 9, 18});
  ASSERT_TRUE(v.view.Show(plot.display()));
  EXPECT_EQ(Count(v.output.Take(), "i=1704,"), 1);
  plot.MoveTo(101);
  ASSERT_TRUE(v.view.Show(plot.display()));
  std::string step = v.output.Take();
  EXPECT_EQ(Count(step, "a=T,f=100,i=1704,"), 1);
  EXPECT_EQ(step.find("i=1705"), std::string::npos);
  v.view.Resize({80, 31, 8, 16});
  EXPECT_NE(v.output.Take().find("a=d,d=I,i=1704"), std::string::npos) << "the old picture taken away";
  ASSERT_TRUE(v.view.Show(plot.display()));
  EXPECT_EQ(Count(v.output.Take(), "a=T,f=100,i=1704,"), 1);
  plot.MoveTo(102);
  ASSERT_TRUE(v.view.Show(plot.display()));
  step = v.output.Take();
  EXPECT_NE(step.find("i=1705,"), std::string::npos);
  EXPECT_EQ(step.find("i=1704,"), std::string::npos);
  // A window that does not tell its cells' pixels keeps those known.
  v.view.Resize({80, 31, 0, 0});
  ASSERT_TRUE(v.view.Show(plot.display()));
  plot.MoveTo(101);
  ASSERT_TRUE(v.view.Show(plot.display()));
  EXPECT_NE(v.output.Take().find("i=1705,"), std::string::npos);
}

// A writer that shows its name, or fails; how often it was asked.
class FakeWriter : public PictureWriter {
 public:
  FakeWriter(std::string name, bool fails, int* shows) : fails(fails), name_(std::move(name)), shows_(shows) {}
  std::string Name() const override { return name_; }
  bool Fits(const PictureArea&, int, int) const override { return true; }
  bool Show(const IndexedImage&, const PictureArea&, int, int, const std::optional<PlotBox>&, std::string* out,
            std::string* error) override {
    ++*shows_;
    if (fails) {
      *error = "cannot";
      return false;
    }
    *out = "<" + name_ + ">";
    return true;
  }
  std::string Forget() override { return "<forget " + name_ + ">"; }

  bool fails;

 private:
  std::string name_;
  int* shows_;
};

TEST(TerminalView, AFailureWalksDownTheChainOnceAndSaysSo) {
  const struct {
    bool alphaFails, betaFails;
    const char* notice;  // "" for none
    const char* shown;   // in every frame
    int alphaShows, betaShows;
  } cases[] = {
      {false, false, "", "<alpha>", 3, 0},
      {true, false, "Non riesco a disegnare con alpha: uso beta.", "<beta>", 1, 3},
      {true, true, "Non riesco a disegnare con alpha: uso i simboli.", "", 1, 1},
      {false, true, "", "<alpha>", 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    int alphaShows = 0, betaShows = 0;
    std::vector<std::unique_ptr<PictureWriter>> writers;
    writers.push_back(std::make_unique<FakeWriter>("alpha", c.alphaFails, &alphaShows));
    writers.push_back(std::make_unique<FakeWriter>("beta", c.betaFails, &betaShows));
    View v(Probe({PictureProtocol::kKitty, false}), std::move(writers));
    Plot plot;
    std::string written;
    for (int sample : {100, 101, 102}) {
      plot.MoveTo(sample);
      ASSERT_TRUE(v.view.Show(plot.display()));
      const std::string frame = v.output.Take();
      if (*c.shown != '\0') {
        EXPECT_NE(frame.find(c.shown), std::string::npos);
      }
      written += frame;
    }
    EXPECT_EQ(alphaShows, c.alphaShows);
    EXPECT_EQ(betaShows, c.betaShows);
    if (*c.notice != '\0') {
      EXPECT_EQ(Count(written, c.notice), 1);
    } else {
      EXPECT_EQ(written.find("Non riesco"), std::string::npos);
    }
    const bool symbols = c.alphaFails && c.betaFails;
    EXPECT_EQ(HasBraille(written), symbols);
    EXPECT_EQ(v.view.ShowsPixels(), !symbols);
  }
}

// A writer that fails while its picture is shown: that picture is taken away for the next's.
// Leaving the plot takes the picture away, and the mouse's reports.
TEST(TerminalView, AFailedWritersPictureIsTakenAway) {
  int alphaShows = 0, betaShows = 0;
  std::vector<std::unique_ptr<PictureWriter>> writers;
  writers.push_back(std::make_unique<FakeWriter>("alpha", false, &alphaShows));
  writers.push_back(std::make_unique<FakeWriter>("beta", false, &betaShows));
  FakeWriter* alpha = static_cast<FakeWriter*>(writers.front().get());
  View v(Probe({PictureProtocol::kKitty, false}), std::move(writers));
  Plot plot;
  ASSERT_TRUE(v.view.Show(plot.display()));
  EXPECT_NE(v.output.Take().find("<alpha>"), std::string::npos);
  alpha->fails = true;
  plot.MoveTo(101);
  ASSERT_TRUE(v.view.Show(plot.display()));
  const std::string step = v.output.Take();
  const std::size_t forgotten = step.find("<forget alpha>");
  ASSERT_NE(forgotten, std::string::npos);
  EXPECT_GT(step.find("<beta>"), forgotten);
  EXPECT_NE(step.find("Non riesco a disegnare con alpha: uso beta."), std::string::npos);

  ASSERT_TRUE(v.view.Show(TextDisplay("Funzione")));
  const std::string text = v.output.Take();
  EXPECT_NE(text.find("<forget beta>"), std::string::npos);
  EXPECT_NE(text.find("\x1b[?1006l\x1b[?1002l"), std::string::npos);
  ASSERT_TRUE(v.view.TakeAway());
  EXPECT_EQ(v.output.Take(), "");
}

TEST(TerminalView, AWindowTooSmallShowsItsNoticeAlone) {
  View v(Probe({PictureProtocol::kKitty, false}));
  Plot plot;
  ASSERT_TRUE(v.view.Show(plot.display()));
  v.output.Take();
  v.view.Resize({60, 20, 8, 16});
  EXPECT_TRUE(v.view.TooSmall());
  ASSERT_TRUE(v.view.Show(plot.display()));
  const std::string shown = v.output.Take();
  EXPECT_NE(shown.find("finestra"), std::string::npos);  // its blanks are not written over blanks
  EXPECT_NE(shown.find("piccola."), std::string::npos);
  EXPECT_NE(shown.find("\x1b[?1006l\x1b[?1002l"), std::string::npos);
  EXPECT_EQ(shown.find("\x1b_Ga=T"), std::string::npos);
  EXPECT_FALSE(v.view.PointerOnFrame(Key::PointerAt(41, 16)).has_value());
  v.view.Resize({80, 31, 8, 16});
  EXPECT_FALSE(v.view.TooSmall());
  ASSERT_TRUE(v.view.Show(plot.display()));
  EXPECT_NE(v.output.Take().find("\x1b_Ga=T"), std::string::npos);
}

// The mouse's cell (or pixel, where the terminal reports them) on the frame, as it is shown.
TEST(TerminalView, TheMouseOnTheFrame) {
  const struct {
    ProtocolPlan plan;
    TerminalGeometry geometry;
    bool pixelMouse;
    int x, y;            // reported, 1-based
    int frameX, frameY;  // -1: off the frame
  } cases[] = {
      {{PictureProtocol::kKitty, false}, {80, 31, 8, 16}, false, 41, 16, 324, 248},
      {{PictureProtocol::kKitty, false}, {80, 31, 8, 16}, false, 81, 1, -1, -1},
      {{PictureProtocol::kKitty, false}, {80, 31, 8, 16}, true, 325, 249, 324, 248},
      // Symbols over 80 x 24 cells.
      {{PictureProtocol::kSymbols, false}, {80, 25, 0, 0}, false, 41, 13, 324, 250},
      {{PictureProtocol::kSymbols, false}, {80, 25, 0, 0}, false, 1, 25, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    TerminalProbe probe = Probe(c.plan, c.geometry);
    probe.answers.pixelMouse = c.pixelMouse;
    View v(probe);
    EXPECT_FALSE(v.view.PointerOnFrame(Key::PointerAt(c.x, c.y)).has_value()) << "nothing shown yet";
    const Plot plot;
    ASSERT_TRUE(v.view.Show(plot.display()));
    EXPECT_EQ(v.output.Take().find("\x1b[?1016h") != std::string::npos, c.pixelMouse);
    const std::optional<Key> pointer = v.view.PointerOnFrame(Key::PointerAt(c.x, c.y));
    if (c.frameX < 0) {
      EXPECT_FALSE(pointer.has_value());
      continue;
    }
    ASSERT_TRUE(pointer.has_value());
    EXPECT_EQ(pointer->x, c.frameX);
    EXPECT_EQ(pointer->y, c.frameY);
  }
}

TEST(TerminalView, TheNoticeStaysForItsTime) {
  View v(Probe({PictureProtocol::kSymbols, false}, {80, 25, 0, 0}));
  EXPECT_EQ(v.view.NoticeWait(), -1);
  v.view.Notice("Il terminale non dice di avere la grafica sixel: la uso lo stesso.");
  ASSERT_TRUE(v.view.Show(TextDisplay("Funzione")));
  EXPECT_NE(v.output.Take().find("la uso lo stesso."), std::string::npos);
  EXPECT_GT(v.view.NoticeWait(), TerminalView::kNoticeMs / 2);
  EXPECT_LE(v.view.NoticeWait(), TerminalView::kNoticeMs);
  ASSERT_TRUE(v.view.EndNotice());
  EXPECT_EQ(v.output.Take(), "") << "before its time";
}

TEST(TerminalView, AWriteThatDoesNotGetThroughIsSaid) {
  View v(Probe({PictureProtocol::kKitty, false}));
  v.output.refuses = true;
  EXPECT_FALSE(v.view.Show(TextDisplay("Funzione")));
  const Plot plot;
  EXPECT_FALSE(v.view.Show(plot.display()));
  // A picture that did not get through is not taken away again.
  v.output.refuses = false;
  ASSERT_TRUE(v.view.TakeAway());
  EXPECT_EQ(v.output.Take().find("a=d"), std::string::npos);
}

}  // namespace
}  // namespace traccia
