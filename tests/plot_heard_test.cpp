// SPDX-License-Identifier: GPL-2.0-or-later
// The plot heard, run as the real program: `traccia plot -o FILE.wav`, whose pitch follows the
// samples `traccia sample` prints, and `replay --sonify`, whose events sound each crosshair
// step's ordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace traccia {
namespace {

using support::ProgramRun;
using support::ReadWholeFile;
using support::RunTraccia;
using support::ScratchFolder;

// Checks the sound output by measuring it against the numbers the program prints for the same
// curve. For a WAV, the bytes are split into frames for each channel, the frames into one slice
// for each plotted sample, and each slice's pitch is estimated and compared by rank with the
// sampled values. For a replay no audio is measured: the tones in events.log are compared with
// frequencies computed from the samples.
constexpr int kRate = 22050;

// The numbers stay 0 and the channel list empty when ReadWav refuses a file, so a test must assert
// the channel count before it indexes a channel.
struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::vector<int16_t>> channel;  // each channel's frames
};

// Reads size bytes, at most 4, with the least significant first; the caller makes sure they exist.
// Bytes 0x22 0x56 0 0 give 0x5622, which is 22050. The cast to uint8_t keeps a byte above 0x7F
// from being sign-extended over the others.
uint32_t Little(const std::string& bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + std::size_t(i)]);
  return value;
}

// A PCM WAV of the 44-byte form, read field by field.
Wav ReadWav(const std::string& bytes) {
  Wav wav;
  // The length test comes first because the later ones read inside the 44 bytes. Both stored sizes
  // must agree with the file: five mono seconds are 220500 data bytes in a file of 220544, with
  // 220536 stored at offset 4.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      bytes.compare(36, 4, "data") != 0 || Little(bytes, 4, 4) != bytes.size() - 8 || Little(bytes, 20, 2) != 1 ||
      Little(bytes, 40, 4) != bytes.size() - 44) {
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty Wav returned.
    ADD_FAILURE() << "not a PCM WAV";
    return wav;
  }
  wav.channels = int(Little(bytes, 22, 2));
  wav.rate = int(Little(bytes, 24, 4));
  wav.bits = int(Little(bytes, 34, 2));
  wav.channel.resize(std::size_t(wav.channels));
  // Frames are interleaved two bytes at a time: with two channels, offsets 44 and 48 go to the
  // first and 46 and 50 to the second.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    wav.channel[((at - 44) / 2) % std::size_t(wav.channels)].push_back(int16_t(Little(bytes, at, 2)));
  }
  return wav;
}

// The upward zero crossings over frames a sample sounds in, a measure of its pitch.
std::vector<double> PitchesOfSamples(const std::vector<int16_t>& frames, int count) {
  std::vector<double> pitches;
  for (int k = 0; k < count; ++k) {
    // Both bounds are rounded up, and one slice's end is the next one's start, so no frame is lost
    // or counted twice. With 441000 frames and 201 samples, the first slice is 0 to 2194 and the
    // second starts at 2195.
    const std::size_t first = (std::size_t(k) * frames.size() + std::size_t(count) - 1) / std::size_t(count);
    const std::size_t end = (std::size_t(k + 1) * frames.size() + std::size_t(count) - 1) / std::size_t(count);
    std::vector<double> ups;
    // Starting one after first keeps frames[f - 1] inside this slice, away from the previous
    // sample's pitch.
    for (std::size_t f = first + 1; f < end; ++f) {
      if (frames[f - 1] < 0 && frames[f] >= 0) {
        // The crossing is placed between the two frames by linear interpolation: from -100 to 300
        // it lies a quarter of a frame after f - 1.
        ups.push_back(double(f - 1) + double(-frames[f - 1]) / double(frames[f] - frames[f - 1]));
      }
    }
    // N crossings span N - 1 periods: 11 of them over 1102.5 frames give 200 Hz. With fewer than
    // two there is no period, and the 0 then fails the test's lower bound.
    pitches.push_back(ups.size() < 2 ? 0 : double(ups.size() - 1) * kRate / (ups.back() - ups.front()));
  }
  return pitches;
}

// The values column of `traccia sample`: column (3 for curve 1, 4 for curve 2) of each line.
std::vector<double> SampledValues(const std::vector<std::string>& args, int column) {
  const ProgramRun run = RunTraccia(args);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<double> values;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string field;
    // Columns count from 0, so column + 1 reads leave the wanted field in place.
    for (int i = 0; i <= column; ++i) fields >> field;
    values.push_back(std::stod(field));
  }
  return values;
}

// Sorts indices rather than values, so each rank can be written back to its value's place. {5, 2,
// 5} gives {1.5, 0, 1.5}.
std::vector<double> Ranks(const std::vector<double>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    for (std::size_t m = i; m <= j; ++m) ranks[order[m]] = double(i + j) / 2;  // ties share their mean rank
    i = j + 1;
  }
  return ranks;
}

// Correlates ranks because pitch rises exponentially with the value, so only the order can be
// expected to agree; 1 means the same order. The lists must be equally long, and neither may be
// constant, or the divisor is 0.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  const std::vector<double> ra = Ranks(a), rb = Ranks(b);
  // Ranks run from 0 to n - 1 and ties keep their sum, so this mean holds for both lists.
  const double mean = double(ra.size() - 1) / 2;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < ra.size(); ++i) {
    ab += (ra[i] - mean) * (rb[i] - mean);
    aa += (ra[i] - mean) * (ra[i] - mean);
    bb += (rb[i] - mean) * (rb[i] - mean);
  }
  return ab / std::sqrt(aa * bb);
}

class PlotHeard : public ::testing::Test {
 protected:
  std::filesystem::path dir = ScratchFolder();
};

TEST_F(PlotHeard, TheWavsPitchFollowsTheSamples) {
  const std::vector<std::string> range = {"--from", "-10", "--to", "10"};
  const std::string path = dir / "two.wav";
  std::vector<std::string> args = {"plot", "sin(w)*w", "cos(w)*3"};
  args.insert(args.end(), range.begin(), range.end());
  // Twenty seconds give each of the 201 samples about 0.1 s, some 20 periods even at 200 Hz,
  // enough to measure a pitch.
  args.insert(args.end(), {"-o", path, "--duration", "20"});
  const ProgramRun run = RunTraccia(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const Wav wav = ReadWav(ReadWholeFile(path));
  ASSERT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.rate, kRate);
  EXPECT_EQ(wav.bits, 16);
  ASSERT_EQ(wav.channel[0].size(), 20u * kRate);
  std::vector<std::string> sample = {"sample", "sin(w)*w", "cos(w)*3"};
  sample.insert(sample.end(), range.begin(), range.end());
  for (int curve = 0; curve < 2; ++curve) {
    SCOPED_TRACE(curve + 1);
    const std::vector<double> values = SampledValues(sample, 3 + curve);
    ASSERT_EQ(values.size(), 201u);
    const std::vector<double> pitches = PitchesOfSamples(wav.channel[std::size_t(curve)], 201);
    EXPECT_GT(RankCorrelation(values, pitches), 0.98);
    // Within the three octaves from 200 Hz to 1600 Hz.
    for (double hz : pitches) {
      // The bounds leave 5 percent beyond each end of the range for measuring error.
      EXPECT_GT(hz, 190);
      EXPECT_LT(hz, 1680);
    }
  }
}

TEST_F(PlotHeard, OneCurveIsMonoOfFiveSecondsOrTheDurationAsked) {
  const struct {
    std::vector<std::string> extra;
    std::size_t frames;
  } cases[] = {{{}, 5u * kRate}, {{"--duration", "2"}, 2u * kRate}, {{"--duration=20"}, 20u * kRate}};
  for (const auto& c : cases) {
    const std::string path = dir / "one.WAV";  // the ending in any case
    std::vector<std::string> args = {"plot", "sin(w)", "--from", "-3", "--to", "3", "-o", path};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ProgramRun run = RunTraccia(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Wav wav = ReadWav(ReadWholeFile(path));
    ASSERT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.channel[0].size(), c.frames);
  }
}

TEST_F(PlotHeard, ADurationOutOfRangeOrForAPictureIsRefused) {
  const struct {
    std::vector<std::string> extra;
    const char* message;
  } cases[] = {
      {{"-o", dir / "a.wav", "--duration", "1"}, "traccia: --duration must be a whole number from 2 to 20\n"},
      {{"-o", dir / "a.wav", "--duration", "21"}, "traccia: --duration must be a whole number from 2 to 20\n"},
      {{"-o", dir / "a.png", "--duration", "5"}, "traccia: --duration is for a FILE.wav\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"plot", "sin(w)", "--from", "-3", "--to", "3"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ProgramRun run = RunTraccia(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
    // A refused command must leave no file behind, whichever of the two names it was given.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
  }
}

// Each step of the crosshair sounds the ordinate under it for 80 ms, on the scale of the
// plot's y range; the beep at the end stays 220 Hz.
TEST_F(PlotHeard, ReplaySonifySoundsEachStepsOrdinate) {
  support::WriteWholeFile(dir / "keys", "1\nsin(w)\n-3\n3\n<Right><Right><Left>" + std::string(110, 'K') +
                                            "<Esc>n\nN\n");
  const ProgramRun run = RunTraccia({"replay", "keys", "--out", "out", "--sonify"}, support::RunOptions{.input = "", .folder = dir, .unset = {}, .environment = {}});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<double> values = SampledValues({"sample", "sin(w)", "--from", "-3", "--to", "3"}, 3);
  // The scale includes 0 even if the curve never reaches it.
  const double low = std::min(0.0, *std::min_element(values.begin(), values.end()));
  const double high = std::max(0.0, *std::max_element(values.begin(), values.end()));
  // 8 is three octaves, so low sounds at 200 Hz and high at 1600. Here sample 100 is sin(0),
  // halfway up, and sounds at 566.
  auto hz = [&](int k) { return std::lround(200 * std::pow(8.0, (values[std::size_t(k)] - low) / (high - low))); };
  // The crosshair starts on sample 100. After these three steps it is on 101, so 101 of the 110 K
  // keys reach sample 0 and the other 9 run past the end.
  std::vector<long> expected = {hz(101), hz(102), hz(101)};
  for (int k = 100; k >= 0; --k) expected.push_back(hz(k));
  for (int i = 0; i < 9; ++i) {  // past the end: the beep, and the end's tone again
    expected.push_back(220);
    expected.push_back(hz(0));
  }
  std::vector<long> tones;
  std::istringstream log(ReadWholeFile(dir / "out" / "events.log"));
  std::string previous;
  for (std::string line; std::getline(log, line);) {
    std::istringstream fields(line);
    std::string time, what, value;
    fields >> time >> what >> value;
    if (what == "tone" && value != "off") tones.push_back(std::stol(value));
    // Only a pause straight after a tone starts is that tone's length; pauses after "tone off" are
    // not checked.
    if (what == "pause" && previous == "tone on") {
      EXPECT_TRUE(value == "80" || value == "400") << line;
    }
    previous = what == "tone" ? (value == "off" ? "tone off" : "tone on") : what;
  }
  // The whole list is compared, so a missing, extra or misplaced tone anywhere in the session
  // fails.
  EXPECT_EQ(tones, expected);
}

}  // namespace
}  // namespace traccia
