// SPDX-License-Identifier: GPL-2.0-or-later
// The window presenter as a user meets it: the real program in a real window on an X server of
// the test's own, typed into with xdotool, its window's pixels compared with the headless
// snapshots of the same keys. The pixels are taken with x_window, which never grabs the server:
// ImageMagick's import did, and stalled the program while it drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/display.h"
#include "presenters/window/window_frame.h"
#include "support/png_reading.h"
#include "support/program_run.h"
#include "support/headless_in_memory.h"
#include "support/x_display.h"

namespace traccia::support {
namespace {

namespace fs = std::filesystem;

// The sanitized program is run without its leak check once SDL has shown a window: the X and
// GL libraries SDL loads keep memory to the end, and SDL unloads them before the check, which
// then cannot tell whose it was (its frames are in no module), so no suppression by library
// can leave them out. Every other fault is still caught. Where no window opens the check stays.
constexpr const char* kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

// The folder of the snapshots (NAME.png) of `traccia replay` on these keys, made in dir; keys
// that stop short of the end of the session end it with status 3.
fs::path ReplayHeadless(const std::string& keys, const fs::path& dir, int status = 0) {
  const fs::path snaps = dir / "headless";
  fs::remove_all(snaps);  // a replay wants a folder of its own
  WriteWholeFile(dir / "keys", keys);
  EXPECT_EQ(RunTraccia({"replay", (dir / "keys").string(), "--out", snaps.string()}).status, status);
  return snaps;
}

// The snapshot as the window shows it at `scale`: the text screen stretched over 480 rows,
// each pixel the palette colour of its index, as RGB bytes.
std::vector<uint8_t> ExpectedPixels(const fs::path& png, int scale) {
  std::optional<IndexedImage> image = ReadIndexedPng(png);
  if (!image) return {};
  if (image->height != kGraphicsHeight) *image = StretchRows(*image, kGraphicsHeight);
  std::vector<uint8_t> rgb;
  for (int y = 0; y < image->height * scale; ++y)
    for (int x = 0; x < image->width * scale; ++x) {
      const uint32_t color = kPalette[image->pixels[(y / scale) * image->width + x / scale]];
      rgb.insert(rgb.end(), {uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color)});
    }
  return rgb;
}

// -3 for pictures of different sizes.
int DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -3;
  int different = 0;
  for (std::size_t i = 0; i < a.size(); i += 3) different += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return different;
}

// The shown windows of traccia's class on the display. By class, since xdotool cannot read a
// title set in UTF-8, as SDL sets it; shown, since SDL's hidden helper windows may have the
// class too.
std::vector<std::string> FindWindows(const XDisplay& display) {
  std::vector<std::string> windows;
  std::istringstream found(display.Run("xdotool search --onlyvisible --class '^traccia$'"));
  for (std::string window; found >> window;) windows.push_back(window);
  return windows;
}

// The first of them, or "".
std::string FindWindow(const XDisplay& display) {
  const std::vector<std::string> windows = FindWindows(display);
  return windows.empty() ? "" : windows.front();
}

// Waits until the window shows the snapshot but for `wanted` pixels: the cursor blinks, so a
// text screen matches while it is off. The pixels that still differ at the limit otherwise;
// -1 when the snapshot is missing, -2 when no picture of the window could be taken. Where the
// window given cannot be read, every shown window of the program's class is tried, so that a
// helper window found first at the start cannot blind the test. The last picture stays beside
// the snapshot as NAME.rgb.
int DifferenceFrom(const XDisplay& display, const std::string& window, const fs::path& png, int scale,
                   int wanted = 0) {
  const std::vector<uint8_t> expected = ExpectedPixels(png, scale);
  if (expected.empty()) return -1;
  const fs::path shot = fs::path(png).replace_extension(".rgb");
  int different = -2;
  WaitUntil([&] {
    std::vector<std::string> candidates = {window};
    different = -2;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      int status = -1;
      display.Run(ShellQuoted(TRACCIA_X_WINDOW) + " pixels " + candidates[i] + " " + ShellQuoted(shot.string()),
                  &status);
      if (status == 0) {
        const std::string pixels = ReadWholeFile(shot);
        different = DifferentPixels(std::vector<uint8_t>(pixels.begin(), pixels.end()), expected);
        if (different == wanted) return true;
      }
      if (i == 0) {
        for (const std::string& other : FindWindows(display)) {
          if (other != window) candidates.push_back(other);
        }
      }
    }
    return false;
  });
  return different;
}

// traccia with these arguments in a window of its own X server, its output in traccia.log.
class WindowSession {
 public:
  WindowSession(int screenWidth, int screenHeight, const std::string& args)
      : dir_(ScratchFolder()), display_(screenWidth, screenHeight) {
    if (display_.Name().empty()) return;
    fs::remove(dir_ / "status");
    const std::string command = "env -u WAYLAND_DISPLAY DISPLAY=" + display_.Name() + " " + kNoLeakCheck + " " +
                                ShellQuoted(TRACCIA_BINARY) + " " + args + " >" +
                                ShellQuoted((dir_ / "traccia.log").string()) + " 2>&1; echo $? >" +
                                ShellQuoted((dir_ / "status").string());
    program_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{"sh", "-c", command},
                                                   std::vector<std::string>{});
    WaitUntil([&] { return !(window_ = FindWindow(display_)).empty() || fs::exists(dir_ / "status"); });
    if (!window_.empty()) display_.Run("xdotool windowfocus --sync " + window_);
  }

  bool Open() const { return !window_.empty(); }
  const fs::path& Dir() const { return dir_; }

  // Keys as xdotool names them ("Return", "Left"), or text to type.
  void Key(const std::string& names) const { display_.Run("xdotool key --delay 30 " + names); }
  void Type(const std::string& text) const { display_.Run("xdotool type --delay 30 -- " + ShellQuoted(text)); }
  void Close() const { display_.Run(ShellQuoted(TRACCIA_X_WINDOW) + " close " + window_); }
  // The answers that plot sin(w) over -3 .. 3, each ended by Enter.
  void AskForTheSinePlot() const {
    for (const char* answer : {"1", "sin(w)", "-3", "3"}) {
      Type(answer);
      Key("Return");
    }
  }
  // No to another domain and to going on: the program ends.
  void AnswerNoTwice() const {
    Type("n");
    Key("Return");
    Type("N");
    Key("Return");
  }
  // An xdotool command chain (of the pointer, or keys without delay), %W the program's window.
  void Pointer(std::string commands) const {
    for (std::size_t at; (at = commands.find("%W")) != std::string::npos;) commands.replace(at, 2, window_);
    display_.Run("xdotool " + commands);
  }
  int DifferenceFrom(const fs::path& png, int scale, int wanted = 0) const {
    return support::DifferenceFrom(display_, window_, png, scale, wanted);
  }
  // The program's exit status once it has ended, -1 if it runs on past the limit.
  int Status() const {
    int status = -1;
    WaitUntil([&] { return bool(std::istringstream(ReadWholeFile(dir_ / "status")) >> status); });
    return status;
  }

 private:
  fs::path dir_;
  XDisplay display_;
  std::unique_ptr<BackgroundProcess> program_;
  std::string window_;
};

TEST(WindowEndToEnd, SessionShowsWhatTheHeadlessSnapshotsShow) {
  const WindowSession session(1024, 768, "--display=window --scale 1");
  ASSERT_TRUE(session.Open()) << "no window; see " << session.Dir();
  const fs::path snaps = ReplayHeadless(
      "<snap title>1\nsin(w)\n-3\n3\n<snap plot><Left><Left><Left><Right><Up><snap moved><Esc><snap back>n\nN\n",
      session.Dir());

  ASSERT_EQ(session.DifferenceFrom(snaps / "title.png", 1), 0) << "title screen";
  // The headless snapshots have no cursor: the window's, lit, is 8 pixels over 3 rows.
  EXPECT_EQ(session.DifferenceFrom(snaps / "title.png", 1, 24), 24) << "the cursor blinking on";
  session.AskForTheSinePlot();
  EXPECT_EQ(session.DifferenceFrom(snaps / "plot.png", 1), 0) << "plot";
  session.Key("Left Left Left Right Up");  // Up beeps, with a sound device or without one
  EXPECT_EQ(session.DifferenceFrom(snaps / "moved.png", 1), 0) << "crosshair moved";
  session.Key("Escape");
  EXPECT_EQ(session.DifferenceFrom(snaps / "back.png", 1), 0) << "text screen after Esc";
  session.AnswerNoTwice();
  EXPECT_EQ(session.Status(), 0);
  // Nothing of SDL's, ALSA's or the X libraries' reaches the terminal.
  EXPECT_EQ(ReadWholeFile(session.Dir() / "traccia.log"), "");
}

// A click on the plot moves the crosshair to the sample nearest it, as that many arrow keys
// do; a drag takes it along; off the plot area the pointer does nothing.
TEST(WindowEndToEnd, AClickOnThePlotIsTheArrowKeysToTheSampleUnderIt) {
  const WindowSession session(1400, 1100, "--display=window --scale 2");
  ASSERT_TRUE(session.Open()) << "no window; see " << session.Dir();
  // Column 450 of sin(w) over -3 .. 3 is nearest sample 125: 25 samples right of the middle.
  const fs::path snaps = ReplayHeadless("1\nsin(w)\n-3\n3\n<snap plot>" + Repeated("<Right>", 5) + "<snap five>" +
                                            Repeated("<Right>", 20) + "<snap right25><Esc>n\nN\n",
                                        session.Dir());
  for (const char* answer : {"1", "sin(w)", "-3", "3"}) {
    session.Type(answer);
    session.Key("Return");
  }
  // A click that came before the plot would fall on the dialogue, where it does nothing.
  ASSERT_EQ(session.DifferenceFrom(snaps / "plot.png", 2), 0) << "the plot before the click";
  // At scale 2 frame pixel (x, y) is the window's (2x, 2y) to (2x + 1, 2y + 1).
  session.Pointer("mousemove --window %W 901 481 click 1");
  EXPECT_EQ(session.DifferenceFrom(snaps / "right25.png", 2), 0) << "the click at column 450";
  session.Pointer("mousemove --window %W 100 481 click 1");  // the readout panel
  session.Pointer("mousemove --window %W 901 30 click 1");   // above the plot area
  EXPECT_EQ(session.DifferenceFrom(snaps / "right25.png", 2), 0) << "a click off the plot area";
  // Pressed at column 300, dragged to the column of sample 105 (150 + 105 * 479 / 200 = 401.5).
  session.Pointer("mousemove --window %W 600 481 mousedown 1 mousemove --window %W 700 481 "
                  "mousemove --window %W 803 481 mouseup 1");
  EXPECT_EQ(session.DifferenceFrom(snaps / "five.png", 2), 0) << "the drag to column 401";
  session.Key("Escape");
  session.Type("n");
  session.Key("Return");
  session.Type("N");
  session.Key("Return");
  EXPECT_EQ(session.Status(), 0);
}

// 60 keys at the plot, the first 15 of them beeping Ups: typed while the first beeps, 15 wait
// and the rest are lost, as in a PC's keyboard buffer. So the crosshair takes one step of the
// 45 Rights, and an Esc typed then leaves the plot; kept, the Rights would take it to 145.
TEST(WindowEndToEnd, KeysTypedWhileTheProgramBeepsWaitFifteenAtMost) {
  const WindowSession session(1024, 768, "--display=window --scale 1");
  ASSERT_TRUE(session.Open()) << "no window; see " << session.Dir();
  const fs::path snaps =
      ReplayHeadless("1\nsin(w)\n-3\n3\n<snap plot><Right><snap one_step><Esc><snap back>n\nN\n", session.Dir());
  session.AskForTheSinePlot();
  ASSERT_EQ(session.DifferenceFrom(snaps / "plot.png", 1), 0) << "plot";
  session.Key("Up");  // beeps for 0.4 s, with a sound device or without one
  std::string held = "key --delay 0";
  for (int i = 0; i < 14; ++i) held += " Up";
  for (int i = 0; i < 45; ++i) held += " Right";
  session.Pointer(held);
  EXPECT_EQ(session.DifferenceFrom(snaps / "one_step.png", 1), 0) << "one step of the 45";
  session.Key("Escape");
  EXPECT_EQ(session.DifferenceFrom(snaps / "back.png", 1), 0) << "text screen after Esc";
  session.AnswerNoTwice();
  EXPECT_EQ(session.Status(), 0);
}

// With no --scale the window starts at the largest whole scale the desktop holds, here 2; its
// close button ends the program at once with status 0, in the dialogue as in the plot.
TEST(WindowEndToEnd, StartsAtTheLargestWholeScaleAndClosesWithStatusZero) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;  // each ended by Enter, before the window is closed
    const char* snap;                  // the headless snapshot the window shows then
  };
  const Case kCases[] = {
      {"close_in_dialogue", {}, "title"},
      {"close_in_plot", {"1", "w^2", "-1", "1"}, "plot"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const WindowSession session(1400, 1100, "--display=window");
    ASSERT_TRUE(session.Open()) << "no window; see " << session.Dir();
    std::string keys;
    for (const std::string& answer : c.answers) {
      session.Type(answer);
      session.Key("Return");
      keys += answer + "\n";
    }
    const fs::path snaps = ReplayHeadless(keys + "<snap " + c.snap + ">", session.Dir(), 3);
    EXPECT_EQ(session.DifferenceFrom(snaps / (std::string(c.snap) + ".png"), 2), 0);
    session.Close();
    EXPECT_EQ(session.Status(), 0);
  }
}

// Auto mode in tmux over an X display of its own: the plot opens a window (none before it),
// press moves its crosshair two samples right and then leaves it with Esc, which closes the
// window, and the dialogue goes on in the terminal to its end. graphics is the part of the
// environment that makes the terminal show no pictures.
void PlotInAutoModesWindow(const std::string& graphics,
                           const std::function<void(const XDisplay&, const TmuxSession&, const std::string& window,
                                                    const std::string& key)>& press) {
  const fs::path dir = ScratchFolder();
  const XDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const fs::path snaps = ReplayHeadless("1\nsin(w)\n-3\n3\n<snap plot><Right><Right><snap moved><Esc>n\nN\n", dir);
  const std::string program = "env -u WAYLAND_DISPLAY -u TRACCIA_DISPLAY " + graphics + " DISPLAY=" + display.Name() +
                              " " + kNoLeakCheck + " " + ShellQuoted(TRACCIA_BINARY) + " --scale 1";
  const TmuxSession tmux("sh -c " + ShellQuoted(program) + "; echo status=$?; exec sleep 3600", 80, 25);
  auto shows = [&](const std::string& text) {
    return WaitUntil([&] { return tmux.Screen().find(text) != std::string::npos; });
  };
  ASSERT_TRUE(shows("Quante funzioni vuoi graficizzare")) << tmux.Screen();
  EXPECT_EQ(FindWindow(display), "") << "a window before the plot";
  for (const char* answer : {"1", "sin(w)", "-3", "3"}) {
    tmux.Type(answer);
    tmux.Keys("Enter");
  }
  std::string window;
  ASSERT_TRUE(WaitUntil([&] { return !(window = FindWindow(display)).empty(); })) << tmux.Screen();
  EXPECT_EQ(DifferenceFrom(display, window, snaps / "plot.png", 1), 0) << "plot";
  press(display, tmux, window, "Right");
  press(display, tmux, window, "Right");
  EXPECT_EQ(DifferenceFrom(display, window, snaps / "moved.png", 1), 0) << "crosshair moved";
  press(display, tmux, window, "Escape");
  EXPECT_TRUE(WaitUntil([&] { return FindWindow(display).empty(); })) << "the window stayed after Esc";
  ASSERT_TRUE(shows("Vuoi cambiare gli estremi del dominio ? (S/N) :")) << tmux.Screen();
  tmux.Type("n");
  tmux.Keys("Enter");
  tmux.Type("N");
  tmux.Keys("Enter");
  EXPECT_TRUE(shows("status=0")) << tmux.Screen();
}

// In a terminal that shows no pictures, with a display, the plot opens a window that takes the
// keys and closes on Esc, and the dialogue goes on in the terminal.
TEST(WindowEndToEnd, AutoModeShowsThePlotInAWindowOfItsOwn) {
  PlotInAutoModesWindow("-u TRACCIA_GRAPHICS",
                        [](const XDisplay& display, const TmuxSession&, const std::string& window, const std::string& key) {
                          // The keys come from the window now.
                          display.Run("xdotool windowfocus --sync " + window);
                          display.Run("xdotool key --delay 30 " + key);
                        });
}

// Without a window manager the plot's window never gets the focus: the keys typed in the
// terminal drive it, the arrows and a lone Esc as well as the window's own would. Symbols are
// forced, so that the terminal shows no pictures whatever tmux passes on.
TEST(WindowEndToEnd, KeysTypedInTheTerminalDriveThePlotsWindow) {
  PlotInAutoModesWindow("TRACCIA_GRAPHICS=symbols",
                        [](const XDisplay&, const TmuxSession& tmux, const std::string&, const std::string& key) {
                          tmux.Keys(key);
                        });
}

// The X server goes (a desktop closed under a tmux session that outlives it): while the plot
// window is open, or while the dialogue waits in the terminal, when the next plot is to open
// the window. One line says so, the status is 1, and the terminal is in its normal mode again.
TEST(WindowEndToEnd, ALostXServerEndsTheProgramWithOneLineAndTheTerminalRestored) {
  for (const bool inPlot : {true, false}) {
    SCOPED_TRACE(inPlot ? "in the plot" : "at a question");
    XDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string program = "env -u WAYLAND_DISPLAY -u TRACCIA_DISPLAY -u TRACCIA_GRAPHICS DISPLAY=" +
                                display.Name() + " " + kNoLeakCheck + " " + ShellQuoted(TRACCIA_BINARY) + " --scale 1";
    const TmuxSession tmux("sh -c " + ShellQuoted(program) + "; echo status=$?; stty -a; exec sleep 3600", 100, 30);
    auto shows = [&](const std::string& text) {
      return WaitUntil([&] { return tmux.Screen().find(text) != std::string::npos; });
    };
    ASSERT_TRUE(shows("Quante funzioni vuoi graficizzare")) << tmux.Screen();
    if (!inPlot) display.StopServer();
    for (const char* answer : {"1", "sin(w)", "-3", "3"}) {
      tmux.Type(answer);
      tmux.Keys("Enter");
    }
    if (inPlot) {
      ASSERT_TRUE(WaitUntil([&] { return !FindWindow(display).empty(); })) << tmux.Screen();
      display.StopServer();
    }
    ASSERT_TRUE(shows("status=1")) << tmux.Screen();
    const std::string screen = tmux.Screen();
    EXPECT_NE(screen.find("traccia: the graphics screen was lost: the connection to the X server " + display.Name() +
                          " broke"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("XIO"), std::string::npos) << screen;
    EXPECT_EQ(MissingSaneFlags(screen), "") << screen;
  }
}

// While the plot window of auto mode has the keys, a signal, or Ctrl-C typed in the terminal,
// still ends the program at once, with its status and the terminal in its normal mode.
TEST(WindowEndToEnd, SignalsEndAutoModeWhileThePlotWindowIsOpen) {
  const struct {
    const char* signal;  // "" for Ctrl-C typed in the terminal
    const char* status;
  } cases[] = {{"TERM", "status=143"}, {"INT", "status=130"}, {"HUP", "status=129"}, {"", "status=130"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    const fs::path dir = ScratchFolder();
    fs::remove(dir / "pid");
    XDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string program = "echo $$ > " + ShellQuoted((dir / "pid").string()) +
                                "; exec env -u WAYLAND_DISPLAY -u TRACCIA_DISPLAY -u TRACCIA_GRAPHICS DISPLAY=" +
                                display.Name() + " " + kNoLeakCheck + " " + ShellQuoted(TRACCIA_BINARY) + " --scale 1";
    const TmuxSession tmux("sh -c " + ShellQuoted(program) + "; echo status=$?; stty -a; exec sleep 3600", 100, 30);
    auto shows = [&](const std::string& text) {
      return WaitUntil([&] { return tmux.Screen().find(text) != std::string::npos; });
    };
    ASSERT_TRUE(shows("Quante funzioni vuoi graficizzare")) << tmux.Screen();
    for (const char* answer : {"1", "sin(w)", "-3", "3"}) {
      tmux.Type(answer);
      tmux.Keys("Enter");
    }
    ASSERT_TRUE(WaitUntil([&] { return !FindWindow(display).empty(); })) << tmux.Screen();
    if (*c.signal == '\0') {
      tmux.Keys("C-c");
    } else {
      const std::string pid = FirstLine(ReadWholeFile(dir / "pid"));
      ASSERT_FALSE(pid.empty());
      ASSERT_EQ(std::system(("kill -" + std::string(c.signal) + " " + pid).c_str()), 0);
    }
    ASSERT_TRUE(shows(c.status)) << tmux.Screen();
    EXPECT_EQ(MissingSaneFlags(tmux.Screen()), "") << tmux.Screen();
    EXPECT_TRUE(WaitUntil([&] { return FindWindow(display).empty(); })) << "the window stayed";
  }
}

// With the window alone the same: the one line, not Xlib's, and status 1.
TEST(WindowEndToEnd, ALostXServerEndsTheWindowAloneWithOneLine) {
  const fs::path dir = ScratchFolder();
  XDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const std::string command = "env -u WAYLAND_DISPLAY DISPLAY=" + display.Name() + " " + kNoLeakCheck + " " +
                              ShellQuoted(TRACCIA_BINARY) + " --display=window --scale 1 2>" +
                              ShellQuoted((dir / "err").string()) + "; echo $? >" + ShellQuoted((dir / "status").string());
  BackgroundProcess program({"sh", "-c", command}, {});
  ASSERT_TRUE(WaitUntil([&] { return !FindWindow(display).empty(); }));
  display.StopServer();
  int status = -1;
  ASSERT_TRUE(WaitUntil([&] { return bool(std::istringstream(ReadWholeFile(dir / "status")) >> status); }));
  EXPECT_EQ(status, 1);
  const std::string err = ReadWholeFile(dir / "err");
  EXPECT_EQ(err.rfind("traccia: the graphics screen was lost: the connection to the X server " + display.Name() + " broke", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A display that names no server (a stale DISPLAY) is SDL's reason, named with it.
TEST(WindowEndToEnd, NoServerIsStatusOneAndTheReason) {
  RunOptions options;
  options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "TRACCIA_DISPLAY", "ASAN_OPTIONS"};
  options.environment = {"DISPLAY=:4242", kLibraryLeaksLeftOut};
  const ProgramRun run = RunTraccia({"--display=window"}, options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "traccia: cannot open the graphics screen: x11 not available (DISPLAY=:4242)\n");
}

}  // namespace
}  // namespace traccia::support
