// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/graphics_screen.h"
#include "machine/text_console.h"
#include "plotter/ordinate_pitch.h"
#include "plotter/plot_curves.h"
#include "plotter/plot_state.h"

namespace traccia {

// The crosshair on curve 1 and the readout panel of a drawn plot. The screen block under the
// crosshair is held exactly while a crosshair is on the screen, one block at a time.
class Crosshair {
 public:
  Crosshair(GraphicsScreen& graphics, const PlotCurves& curves, const PlotState& state)
      : graphics_(graphics), curves_(curves), state_(state) {}

  void DrawCursor(int k);   // saves the 21 x 21 block around sample k, then draws the cross
  void EraseCursor(int k);  // puts the block back and releases it
  void ShowReadout(int k);  // the abscissa and ordinate(s) of sample k
  void ReleaseBlock();      // when the plot is left with the crosshair still on the screen
  // Whether the block is held: the one memory the plot obtains while it runs, which the
  // memory test follows from outside.
  bool HoldsBlock() const { return !SavedBlock.empty(); }
  // The sample whose column is nearest column x; of samples as near, the one nearest current.
  int NearestSample(int x, int current) const;

 private:
  void ReadoutLine(std::size_t line, int y, int color, std::string_view text);

  GraphicsScreen& graphics_;
  const PlotCurves& curves_;
  const PlotState& state_;
  std::vector<uint8_t> SavedBlock;
};

// The sample the crosshair starts on: Round((count - 1) / 2).
int MiddleSample(int count);

// The keys of the plot, with the crosshair already on startIndex, until Esc or the end of
// input; the pointer pressed or dragged on the plot area moves the crosshair to the sample
// nearest it, as that many arrow keys would, but never beeps. Gives the sample the crosshair
// ends on; the block is still held. With tones, each step then sounds the ordinates under the
// crosshair (the plot heard).
int RunCursorLoop(TextConsole& console, Crosshair& crosshair, int count, int startIndex,
                  const StepTones* tones = nullptr);

}  // namespace traccia
