// The window presenter as a user meets it: the real program in a real window on an X server of
// the test's own, typed into with xdotool, its window's pixels compared with the headless
// snapshots of the same keys. The pixels are taken with x_window, which never grabs the server:
// ImageMagick's import did, and stalled the program while it drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "devices/display.h"
#include "platform/png.h"
#include "presenters/window/window_frame.h"
#include "support/program_run.h"
#include "support/x_server.h"

namespace {

namespace fs = std::filesystem;
using traccia::support::ChildProcess;
using traccia::support::XServer;
using namespace std::chrono_literals;

constexpr auto kLimit = 60s;  // generous: a loaded machine is slow, not wrong

// The sanitized program is run without its leak check once SDL has started: D-Bus and the GL
// driver under SDL keep memory to the end, and the driver is unloaded before the check, which
// then cannot tell whose it was. Every other fault is still caught.
constexpr const char* kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

// The folder of the snapshots (NAME.png) of `traccia replay` on these keys, made in dir; keys
// that stop short of the end of the session end it with status 3.
fs::path ReplayHeadless(const std::string& keys, const fs::path& dir, int status = 0) {
  const fs::path snaps = dir / "headless";
  fs::remove_all(snaps);  // a replay wants a folder of its own
  traccia::support::WriteWholeFile(dir / "keys", keys);
  EXPECT_EQ(traccia::support::RunTraccia({"replay", (dir / "keys").string(), "--out", snaps.string()}).status, status);
  return snaps;
}

// The snapshot as the window shows it at `scale`: the text screen stretched over 480 rows,
// each pixel the palette colour of its index.
std::vector<uint8_t> ExpectedPixels(const fs::path& png, int scale) {
  std::optional<traccia::IndexedImage> image = traccia::ReadIndexedPng(png);
  if (!image) return {};
  if (image->height != traccia::kGraphicsHeight) *image = traccia::StretchRows(*image, traccia::kGraphicsHeight);
  std::vector<uint8_t> rgb;
  for (int y = 0; y < image->height * scale; ++y)
    for (int x = 0; x < image->width * scale; ++x) {
      const uint32_t color = traccia::kPalette[image->pixels[(y / scale) * image->width + x / scale]];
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

// The traccia program in a window of its own X server.
class WindowSession {
 public:
  WindowSession(const std::string& name, int screenWidth, int screenHeight, std::vector<std::string> args)
      : dir_(traccia::support::ScratchFolder(name)), server_(screenWidth, screenHeight, (dir_ / "xvfb.log").string()) {
    if (server_.Display().empty()) return;
    args.insert(args.begin(), TRACCIA_BINARY);
    program_.Start(args, {"DISPLAY=" + server_.Display(), "WAYLAND_DISPLAY", kNoLeakCheck},
                   (dir_ / "traccia.log").string());
    const auto end = std::chrono::steady_clock::now() + kLimit;
    while (window_.empty() && program_.Running() && std::chrono::steady_clock::now() < end) {
      std::istringstream(server_.Output("xdotool search --name '^traccia$'")) >> window_;
      if (window_.empty()) std::this_thread::sleep_for(50ms);
    }
    if (!window_.empty()) server_.Run("xdotool windowfocus --sync " + window_);
  }

  bool Open() const { return !window_.empty(); }
  const fs::path& Dir() const { return dir_; }
  ChildProcess& Program() { return program_; }
  const XServer& Server() const { return server_; }
  const std::string& Window() const { return window_; }

  // Keys as xdotool names them ("Return", "Left"), or text to type.
  void Key(const std::string& names) { EXPECT_TRUE(server_.Run("xdotool key --delay 30 " + names)); }
  void Type(const std::string& text) { EXPECT_TRUE(server_.Run("xdotool type --delay 30 -- '" + text + "'")); }

  // Waits until the window shows the snapshot but for `wanted` pixels: the cursor blinks, so a
  // text screen matches while it is off. The pixels that still differ at the limit otherwise;
  // -1 when the snapshot is missing, -2 when no picture of the window could be taken. The last
  // picture stays in the scratch folder as NAME.rgb.
  int DifferenceFrom(const fs::path& png, int scale, int wanted = 0) {
    const std::vector<uint8_t> expected = ExpectedPixels(png, scale);
    if (expected.empty()) return -1;
    const std::string shot = (dir_ / png.stem()).string() + ".rgb";
    int different = -2;
    const auto end = std::chrono::steady_clock::now() + kLimit;
    do {
      const std::vector<uint8_t> pixels = server_.Screenshot(window_, shot);
      different = pixels.empty() ? -2 : DifferentPixels(pixels, expected);
      if (different == wanted) break;
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return different;
  }

 private:
  fs::path dir_;
  XServer server_;
  ChildProcess program_;
  std::string window_;
};

TEST(WindowEndToEnd, SessionShowsWhatTheHeadlessSnapshotsShow) {
  WindowSession session("session", 1024, 768, {"--display=window", "--scale", "1"});
  ASSERT_TRUE(session.Open()) << "no window; see " << session.Dir();
  const fs::path& dir = session.Dir();
  const fs::path snaps = ReplayHeadless(
      "<snap title>1\nsin(w)\n-3\n3\n<snap plot><Left><Left><Left><Right><Up><snap moved><Esc><snap back>n\nN\n", dir);

  EXPECT_EQ(session.DifferenceFrom(snaps / "title.png", 1), 0) << "title screen";
  // The headless snapshots have no cursor: the window's, lit, is 8 pixels over 3 rows.
  EXPECT_EQ(session.DifferenceFrom(snaps / "title.png", 1, 24), 24) << "the cursor blinking on";
  session.Type("1");
  session.Key("Return");
  session.Type("sin(w)");
  session.Key("Return");
  session.Type("-3");
  session.Key("Return");
  session.Type("3");
  session.Key("Return");
  EXPECT_EQ(session.DifferenceFrom(snaps / "plot.png", 1), 0) << "plot";
  session.Key("Left Left Left Right Up");  // Up beeps, with a sound device or without one
  EXPECT_EQ(session.DifferenceFrom(snaps / "moved.png", 1), 0) << "crosshair moved";
  session.Key("Escape");
  EXPECT_EQ(session.DifferenceFrom(snaps / "back.png", 1), 0) << "text screen after Esc";
  session.Type("n");
  session.Key("Return");
  session.Type("N");
  session.Key("Return");
  EXPECT_EQ(session.Program().WaitExit(kLimit), 0);
  // Nothing of SDL's, ALSA's or the X libraries' reaches the terminal.
  EXPECT_EQ(traccia::support::ReadWholeFile(dir / "traccia.log"), "");
}

// With no --scale the window starts at the largest whole scale the desktop holds, here 2; its
// close button ends the program at once with status 0, in the dialogue as in the plot.
TEST(WindowEndToEnd, StartsAtTheLargestWholeScaleAndClosesWithStatusZero) {
  struct Case {
    const char* name;
    const char* answers;  // typed, each ended by Enter, before the window is closed
    const char* snap;     // the headless snapshot the window shows then
  };
  const Case kCases[] = {
      {"close_in_dialogue", "", "title"},
      {"close_in_plot", "1 w^2 -1 1", "plot"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    WindowSession session(c.name, 1400, 1100, {"--display=window"});
    ASSERT_TRUE(session.Open()) << "no window; see " << session.Dir();
    std::istringstream answers(c.answers);
    std::string keys = "", answer;
    while (answers >> answer) {
      session.Type(answer);
      session.Key("Return");
      keys += answer + "\n";
    }
    const fs::path snaps = ReplayHeadless(keys + "<snap " + c.snap + ">", session.Dir(), 3);
    EXPECT_EQ(session.DifferenceFrom(snaps / (std::string(c.snap) + ".png"), 2), 0);
    EXPECT_TRUE(session.Server().Run(std::string(TRACCIA_X_WINDOW) + " close " + session.Window()));
    EXPECT_EQ(session.Program().WaitExit(kLimit), 0);
  }
}

// A display that names no server (a stale DISPLAY) is SDL's reason, named with it.
TEST(WindowEndToEnd, NoServerIsStatusOneAndTheReason) {
  traccia::support::RunOptions options;
  options.unset = {"WAYLAND_DISPLAY", "TRACCIA_DISPLAY", "ASAN_OPTIONS"};
  options.environment = {"DISPLAY=:4242", kNoLeakCheck};
  const traccia::support::ProgramRun run = traccia::support::RunTraccia({"--display=window"}, options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "traccia: cannot open the graphics screen: x11 not available (DISPLAY=:4242)\n");
}

}  // namespace
