// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace traccia {

// Temporary files that never outlive the program: on SIGINT, SIGTERM or SIGHUP the ones still
// open are removed and the program ends with 128 + the signal (130, 143, 129). A signal the
// program was started ignoring stays ignored.
struct Temporary {
  std::string path;
  int fd = -1;
  int slot = -1;  // its place in the list the signal handler removes
};

// Creates a new file of a fixed-length random name (".traccia-" and 7 characters) in folder,
// so that it fits wherever a file name fits, of mode 0600: no one else may read it until its
// owner gives it its final mode. False, with errno set, when it cannot be made.
bool CreateTemporary(const std::string& folder, Temporary* temporary);
// Whether name (without its folder) is of CreateTemporary's making: one that a run killed
// before it could remove it (SIGKILL) may have left.
bool IsTemporaryName(std::string_view name);
// Renames the temporary over target, after which it is no longer the program's to remove.
// False, with errno set, when the rename fails (the temporary is then still there).
bool RenameTemporary(Temporary* temporary, const std::string& target);
// On SIGINT, SIGTERM or SIGHUP the temporary is given mode and renamed over target instead of
// being removed: for a log whose lines so far are worth keeping when the program is ended.
void KeepOnSignal(const Temporary& temporary, const std::string& target, unsigned mode);
// Closes (if still open) and removes the temporary.
void RemoveTemporary(Temporary* temporary);

}  // namespace traccia
