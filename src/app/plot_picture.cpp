// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/plot_picture.h"

#include <utility>

#include "app/make_presenter.h"
#include "devices/devices.h"
#include "dialogue/curves_to_plot.h"
#include "plotter/plot.h"

namespace traccia {

PlotPicture DrawPlotPicture(const CurveRequest& request, int cursor) {
  PresenterRequest silent;
  silent.kind = PresenterKind::kSilent;
  std::string error;
  std::unique_ptr<Presenter> presenter = MakePresenter(std::move(silent), &error);
  Devices devices(*presenter);
  DrawPlotOnSample(devices.graphics, CurvesToPlot(request), cursor);
  // The display is not shown again: its pixels and model move into the picture rather than being copied.
  return {IndexedImage{kGraphicsWidth, kGraphicsHeight, std::move(devices.display.pixels)},
          std::move(devices.display.plot)};
}

}  // namespace traccia
