// SPDX-License-Identifier: GPL-2.0-or-later
#include "plotter/cursor.h"

#include "real/real_text.h"
#include "devices/colors.h"
#include "devices/key.h"

namespace traccia {

namespace {

constexpr uint8_t kTypedLeft = keys::kScanLeft;  // also a typed capital K
constexpr uint8_t kTypedRight = keys::kScanRight;  // also a typed capital M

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
  graphics_.SaveBlock(px - 10, py - 10, px + 10, py + 10, SavedBlock);
  graphics_.DrawLine(px - 9, py, px + 9, py);
  graphics_.DrawLine(px, py - 9, px, py + 9);
}

void Crosshair::EraseCursor(int k) {
  const int px = MapX(state_, curves_.xs[k]);
  const int py = MapY(state_, curves_.ys1[k]);
  graphics_.RestoreBlock(px - 10, py - 10, SavedBlock);
  ReleaseBlock();
}

void Crosshair::ReleaseBlock() { SavedBlock = std::vector<uint8_t>(); }

void Crosshair::ShowReadout(int k) {
  graphics_.SetFillColor(colors::kRed);
  if (!curves_.twoCurves) {
    graphics_.FillBox(0, 200, 110, 280);
    graphics_.SetDrawColor(colors::kBlack);
    graphics_.DrawTextAt(3, 205, "ascissa =");
    graphics_.DrawTextAt(3, 220, FormatScientific(curves_.xs[k], 9));
    graphics_.DrawTextAt(3, 250, "ordinata =");
    graphics_.DrawTextAt(3, 265, FormatScientific(curves_.ys1[k], 9));
    return;
  }
  // The ordinates in the colours of their curves.
  graphics_.FillBox(0, 190, 110, 290);
  graphics_.SetDrawColor(colors::kBlack);
  graphics_.DrawTextAt(3, 195, "ascissa =");
  graphics_.DrawTextAt(3, 210, FormatScientific(curves_.xs[k], 9));
  graphics_.SetDrawColor(colors::kYellow);
  graphics_.DrawTextAt(3, 230, "ordinata1 =");
  graphics_.DrawTextAt(3, 245, FormatScientific(curves_.ys1[k], 9));
  graphics_.SetDrawColor(colors::kLightBlue);
  graphics_.DrawTextAt(3, 265, "ordinata2 =");
  graphics_.DrawTextAt(3, 280, FormatScientific(curves_.ys2[k], 9));
}

int MiddleSample(int count) { return static_cast<int>(Round(Real::FromInt(count - 1) / Real::FromInt(2))); }

int RunCursorLoop(TextConsole& console, Crosshair& crosshair, int count, int startIndex) {
  int cursorIndex = startIndex;
  int previousIndex = startIndex;
  uint8_t key = 0;
  // Once input has ended WaitKey gives Esc, which ends the loop as a typed Esc does.
  while (key != keys::kEsc && !console.InputEnded()) {
    key = console.WaitKey();
    if (key == keys::kScanUp || key == keys::kScanDown) Beep(console);
    if (key != kTypedLeft && key != kTypedRight) continue;
    previousIndex = cursorIndex;
    cursorIndex += key == kTypedLeft ? -1 : 1;
    if (cursorIndex < 0) {
      Beep(console);
      previousIndex = cursorIndex = 0;
    }
    if (cursorIndex > count - 1) {
      Beep(console);
      previousIndex = cursorIndex = count - 1;
    }
    crosshair.EraseCursor(previousIndex);
    crosshair.DrawCursor(cursorIndex);
    crosshair.ShowReadout(cursorIndex);
    console.Pause(1);
  }
  return cursorIndex;
}

}  // namespace traccia
