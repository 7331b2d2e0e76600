// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>

#include "machine/indexed_image.h"
#include "machine/plot_model.h"

namespace traccia {

// The frame made smaller without losing a line: each pixel takes, of the colours in the area of
// the frame it stands for, the one that matters most to the plot (the curves, the crosshair,
// the readout's text, the axes, the frame and grid, the readout's panel, the plot's background,
// the black around it), so that a one-pixel curve stays one unbroken line. Within the readout's
// panel black is its text, not the background.
IndexedImage ShrinkKeepingLines(const IndexedImage& image, int width, int height,
                                const std::optional<PlotBox>& readoutPanel = std::nullopt);

}  // namespace traccia
