// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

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
// mode 0666 less the umask, so that it fits wherever a file name fits. False, with errno set,
// when it cannot be made.
bool CreateTemporary(const std::string& folder, Temporary* temporary);
// Renames the temporary over target, after which it is no longer the program's to remove.
// False, with errno set, when the rename fails (the temporary is then still there).
bool RenameTemporary(Temporary* temporary, const std::string& target);
// Closes (if still open) and removes the temporary.
void RemoveTemporary(Temporary* temporary);

}  // namespace traccia
