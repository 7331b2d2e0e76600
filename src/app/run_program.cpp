// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/run_program.h"

#include <string>

#include "app/commands.h"
#include "machine/devices.h"
#include "dialogue/dialogue.h"

namespace traccia {

int RunProgram(Presenter& presenter, bool sonify) {
  Devices devices(presenter);
  devices.sonify = sonify;
  ExitStatus status = RunDialogue(devices);
  std::string error;
  if (!presenter.Finish(devices.display, &error)) return Fail(ExitStatus::kUsage, error);
  if (status != ExitStatus::kInputEnded) return StatusCode(status);
  status = presenter.InputEndStatus();
  if (status == ExitStatus::kInputEnded) return Fail(status, "input ended");
  return StatusCode(status);
}

}  // namespace traccia
