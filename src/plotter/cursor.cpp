// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/cursor.h"

#include <cstdlib>

#include "real/real_text.h"
#include "machine/colors.h"
#include "machine/key.h"
#include "plotter/recorded_drawing.h"

namespace traccia {

namespace {

constexpr uint8_t kTypedLeft = keys::kScanLeft;  // also a typed capital K
constexpr uint8_t kTypedRight = keys::kScanRight;  // also a typed capital M

// Blocks for the whole 400 ms, so the loop takes its next key or pointer event only after the tone
// has stopped.
void Beep(TextConsole& console) {
  console.StartTone(220);
  console.Pause(400);
  console.StopTone();
}

}  // namespace

void Crosshair::DrawCursor(int k) {
  const int px = MapX(state_, curves_.xs[k]);
  const int py = MapY(state_, curves_.ys1[k]);
  graphics_.SetLineWidth(1);
  graphics_.SetDrawColor(colors::kWhite);
  const std::size_t savedBlockSize = graphics_.BlockByteSize(px - 10, py + 10, px + 10, py - 10);
  SavedBlock = std::vector<uint8_t>(savedBlockSize);
  // Saved before the lines are drawn, so that the block holds the plot without the cross. The arms
  // reach 9 pixels and the block 10, so restoring it wipes the whole cross.
  graphics_.SaveBlock(px - 10, py - 10, px + 10, py + 10, SavedBlock);
  graphics_.DrawLine(px - 9, py, px + 9, py);
  graphics_.DrawLine(px, py - 9, px, py + 9);
  graphics_.Model().crosshair = {true, k, px, py, 9, colors::kWhite};
}

// The position is worked out again from k, so k must be the sample last drawn; another would put
// the block back in the wrong place.
void Crosshair::EraseCursor(int k) {
  const int px = MapX(state_, curves_.xs[k]);
  const int py = MapY(state_, curves_.ys1[k]);
  graphics_.RestoreBlock(px - 10, py - 10, SavedBlock);
  graphics_.Model().crosshair.shown = false;
  ReleaseBlock();
}

// A fresh vector rather than clear(), which would keep the capacity allocated.
void Crosshair::ReleaseBlock() { SavedBlock = std::vector<uint8_t>(); }

// The model's line is written over, not made anew: a step allocates nothing once the
// strings have grown to their length.
void Crosshair::ReadoutLine(std::size_t line, int y, int color, std::string_view text) {
  std::vector<PlotText>& readout = graphics_.Model().readout;
  // Only ever grows, so lines already there keep their strings for reuse.
  if (readout.size() <= line) readout.resize(line + 1);
  PlotText& t = readout[line];
  t.x = 3;
  t.y = y;
  t.color = color;
  t.text.assign(text);
  t.width = WriteText(graphics_, t);
}

// The box is filled first at each step, which wipes the previous numbers before the new ones are
// written.
void Crosshair::ShowReadout(int k) {
  PlotModel& model = graphics_.Model();
  if (!curves_.twoCurves) {
    FillRecordedBox(graphics_, {0, 200, 110, 280, colors::kRed}, &model.readoutPanel);
    ReadoutLine(0, 205, colors::kBlack, "ascissa =");
    ReadoutLine(1, 220, colors::kBlack, FormatScientific(curves_.xs[k], 9));
    ReadoutLine(2, 250, colors::kBlack, "ordinata =");
    ReadoutLine(3, 265, colors::kBlack, FormatScientific(curves_.ys1[k], 9));
    return;
  }
  // The ordinates in the colours of their curves.
  FillRecordedBox(graphics_, {0, 190, 110, 290, colors::kRed}, &model.readoutPanel);
  ReadoutLine(0, 195, colors::kBlack, "ascissa =");
  ReadoutLine(1, 210, colors::kBlack, FormatScientific(curves_.xs[k], 9));
  ReadoutLine(2, 230, colors::kYellow, "ordinata1 =");
  ReadoutLine(3, 245, colors::kYellow, FormatScientific(curves_.ys1[k], 9));
  ReadoutLine(4, 265, colors::kLightBlue, "ordinata2 =");
  ReadoutLine(5, 280, colors::kLightBlue, FormatScientific(curves_.ys2[k], 9));
}

// Starts from current and scans every sample. With samples 125 and 126 at columns 449 and 452,
// column 450 gives distances 1 and 2, so 125 wins.
int Crosshair::NearestSample(int x, int current) const {
  int nearest = current;
  int distance = std::abs(MapX(state_, curves_.xs[current]) - x);
  for (int k = 0; k < curves_.count; ++k) {
    const int d = std::abs(MapX(state_, curves_.xs[k]) - x);
    // On equal distance the sample fewer steps from current wins; current itself is 0 steps away,
    // so a click on its own column moves nothing.
    if (d < distance || (d == distance && std::abs(k - current) < std::abs(nearest - current))) {
      nearest = k;
      distance = d;
    }
  }
  return nearest;
}

// 201 samples give 200 / 2 = 100.
int MiddleSample(int count) { return static_cast<int>(Round(Real::FromInt(count - 1) / Real::FromInt(2))); }

int RunCursorLoop(TextConsole& console, Crosshair& crosshair, int count, int startIndex, const StepTones* tones) {
  int cursorIndex = startIndex;
  int previousIndex = startIndex;
  uint8_t key = 0;
  // Once input has ended WaitKey gives Esc, which ends the loop as a typed Esc does.
  while (key != keys::kEsc && !console.InputEnded()) {
    const Key input = console.WaitKeyOrPointer();
    // A pointer event counts as key 0, so it can never end the loop as Esc would.
    key = input.pointer ? 0 : input.code;
    if (input.pointer) {
      const bool onPlot = input.x >= kFrameLeft && input.x <= kFrameRight && input.y >= kFrameTop &&
                          input.y <= kFrameBottom;
      const int target = onPlot ? crosshair.NearestSample(input.x, cursorIndex) : cursorIndex;
      if (target == cursorIndex) continue;
      previousIndex = cursorIndex;
      cursorIndex = target;
    } else {
      // Typed capitals H and P arrive as the same codes and beep too.
      if (key == keys::kScanUp || key == keys::kScanDown) Beep(console);
      // Esc also leaves here, with the crosshair still drawn.
      if (key != kTypedLeft && key != kTypedRight) continue;
      previousIndex = cursorIndex;
      cursorIndex += key == kTypedLeft ? -1 : 1;
      // Left on sample 0 gives -1: it beeps, returns to 0, and the same sample is then erased and
      // redrawn.
      if (cursorIndex < 0) {
        Beep(console);
        previousIndex = cursorIndex = 0;
      }
      if (cursorIndex > count - 1) {
        Beep(console);
        previousIndex = cursorIndex = count - 1;
      }
    }
    // Erase comes first: drawing would replace the one saved block, and where neighbouring blocks
    // overlap the new one would contain the old cross.
    crosshair.EraseCursor(previousIndex);
    crosshair.DrawCursor(cursorIndex);
    crosshair.ShowReadout(cursorIndex);
    console.Pause(1);
    if (tones != nullptr) SoundStep(console, *tones, cursorIndex);
  }
  return cursorIndex;
}

}  // namespace traccia
