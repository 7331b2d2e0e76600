// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/run_program.h"

#include <new>
#include <string>

#include "app/commands.h"
#include "machine/devices.h"
#include "dialogue/dialogue.h"

namespace traccia {

int RunProgram(Presenter& presenter, bool sonify) {
  Devices devices(presenter);
  devices.sonify = sonify;
  ExitStatus status = ExitStatus::kStopped;
  std::string error;
  try {
    status = RunDialogue(devices);
  } catch (const std::bad_alloc&) {
    // Memory ran out (a picture as large as a terminal claims, under a memory limit): what the
    // unwinding freed is enough to give the screen back (the terminal's modes, its mouse and
    // alternate screen), as at every other fatal end, and to say so in one line.
    presenter.Finish(devices.display, &error);
    return Fail(ExitStatus::kNoScreen, "out of memory");
  }
  if (!presenter.Finish(devices.display, &error)) {
    // A presenter that could not go on (its memory ran out) tells so by its end status.
    const bool noScreen = presenter.InputEndStatus() == ExitStatus::kNoScreen;
    return Fail(noScreen ? ExitStatus::kNoScreen : ExitStatus::kUsage, error);
  }
  if (status != ExitStatus::kInputEnded) return StatusCode(status);
  status = presenter.InputEndStatus();
  if (status == ExitStatus::kInputEnded) return Fail(status, "input ended");
  return StatusCode(status);
}

}  // namespace traccia
