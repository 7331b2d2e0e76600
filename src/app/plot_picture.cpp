// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/plot_picture.h"

#include <utility>

#include "machine/devices.h"
#include "dialogue/curves_to_plot.h"
#include "plotter/plot.h"
#include "presenters/headless/silent_presenter.h"

namespace traccia {

PlotPicture DrawPlotPicture(const CurveRequest& request, int cursor) {
  SilentPresenter silent;
  Devices devices(silent);
  if (cursor == kNoCursor) {
    DrawPlotWithoutCursor(devices.graphics, CurvesToPlot(request));
  } else {
    DrawPlotOnSample(devices.graphics, CurvesToPlot(request), cursor);
  }
  // The display is not shown again: its pixels and model move into the picture rather than being copied.
  return {IndexedImage{kGraphicsWidth, kGraphicsHeight, std::move(devices.display.pixels)},
          std::move(devices.display.plot)};
}

}  // namespace traccia
