// SPDX-License-Identifier: GPL-2.0-or-later
// A plot reached through the whole dialogue must be the picture `traccia plot` draws for the
// same request: both are run as the real program and compared pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/png_reading.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

int StatusOf(const std::vector<std::string>& args) { return traccia::support::RunTraccia(args).status; }

struct SessionCase {
  const char* name;
  const char* keys;       // ends with a snapshot named plot taken in the plot, then leaves
  std::vector<std::string> plotArgs;  // the same request for `traccia plot`
};

// The keys move the crosshair away from the middle sample, so the readout is compared too.
const SessionCase kCases[] = {
    {"one_curve", "1\nsin(w)\n-3\n3\n<Right><Right><Left><Right><Right><Right><snap plot><Esc>n\nN\n",
     {"sin(w)", "--from", "-3", "--to", "3", "--cursor", "104"}},
    {"two_curves", "2\nw\nw^2-1\n-2\n2\n<Left><Left><Left><snap plot><Esc>n\nN\n",
     {"w", "w^2-1", "--from", "-2", "--to", "2", "--cursor", "97"}},
    // After a yes to the change-domain question the kept expression is plotted over the new domain.
    {"new_domain", "1\ncos(w)\n0\n1\n<Esc>s\n-10\n10\n<Left><snap plot><Esc>n\nN\n",
     {"cos(w)", "--from", "-10", "--to", "10", "--cursor", "99"}},
    // Rejected ends are asked again; ' 1.5' and '1e3' are read as 1.5 and 1000.
    {"domain_ends", "1\nw\n1\n1\n2\n1\n1.5 \n5\n 1.5\n1e3\n<snap plot><Esc>n\nN\n",
     {"w", "--from", "1.5", "--to", "1000", "--cursor", "100"}},
};

TEST(DialogueEndToEnd, PlotOfASessionIsWhatTracciaPlotDraws) {
  const fs::path base = traccia::support::ScratchFolder();
  for (const SessionCase& session : kCases) {
    SCOPED_TRACE(session.name);
    const fs::path dir = base / session.name;
    fs::create_directories(dir / "out");
    const fs::path script = dir / "keys";
    std::ofstream(script) << session.keys;

    ASSERT_EQ(StatusOf({"replay", script, "--out", dir / "out"}), 0);
    const fs::path drawn = dir / "drawn.png";
    std::vector<std::string> plot = {"plot"};
    plot.insert(plot.end(), session.plotArgs.begin(), session.plotArgs.end());
    plot.insert(plot.end(), {"-o", drawn});
    ASSERT_EQ(StatusOf(plot), 0);

    const std::optional<traccia::IndexedImage> fromSession = traccia::ReadIndexedPng(dir / "out" / "plot.png");
    const std::optional<traccia::IndexedImage> fromPlot = traccia::ReadIndexedPng(drawn);
    ASSERT_TRUE(fromSession && fromPlot);
    EXPECT_EQ(fromSession->width, 640);
    EXPECT_EQ(fromSession->height, 480);
    EXPECT_EQ(fromSession->width, fromPlot->width);
    EXPECT_EQ(fromSession->height, fromPlot->height);
    EXPECT_TRUE(fromSession->pixels == fromPlot->pixels);
  }
}

}  // namespace
