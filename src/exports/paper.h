// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/indexed_image.h"
#include "machine/plot_model.h"

namespace traccia {

// The plot in ink on white paper, the same in every export: the screen's colour numbers stand
// for the paper's colours, 0xRRGGBB. The page, the plot area and the readout panel (black,
// cyan, red) are white; the frame and the range ends (light red) dark grey; the axes, the
// titles, the labels and the crosshair (magenta, white) black; curve 1 (yellow) a dark blue
// and curve 2 (light blue) an orange that prints a clearly lighter grey. Two numbers the plot
// does not use on the screen hold what shares a colour there: the grid, light grey where the
// frame is light red too, and the black ink of the readout's texts and box, where the page
// around the panel is black too.
extern const std::array<uint32_t, 16> kPaperPalette;
constexpr int kPaperGrid = 7;
constexpr int kPaperInk = 8;

// The model with the grid and the readout's black texts in those two numbers, the grid's
// lines inside the frame's.
PlotModel PaperModel(PlotModel model);
// The readout panel's thin box: its border, as four lines a pixel wide in kPaperInk. None when
// no readout is shown.
std::vector<PlotLine> PanelOutline(const PlotModel& model);
// The frame's pixels of the model's plot given those numbers and the panel its box, the axes
// over the grid, so that with kPaperPalette they show what PaperModel shows.
void PaintOnPaper(const PlotModel& model, IndexedImage* frame);

}  // namespace traccia
