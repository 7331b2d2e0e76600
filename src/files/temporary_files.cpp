// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/temporary_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace traccia {

namespace {

// Keeps a fixed table of the temporaries that a signal handler removes, or renames into place,
// before it ends the program. CreateTemporary makes a file and claims a slot for it, KeepOnSignal
// switches that slot from removal to renaming, and RenameTemporary and RemoveTemporary release it.
// All four hold the handled signals while they work.
constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler reads: plain storage, changed only while the signals are held.
struct Slot {
  char path[PATH_MAX];
  volatile sig_atomic_t used;
  volatile sig_atomic_t keep;  // renamed to target with mode, not removed
  char target[PATH_MAX];
  int fd;
  unsigned mode;
};
Slot slots[8];

// Keeps to calls that are allowed in a signal handler, which is why the slots hold char arrays and
// _exit is used: exit would run destructors and flush streams in the middle of whatever was
// interrupted.
void RemoveAndEnd(int signal) {
  for (Slot& slot : slots) {
    if (!slot.used) continue;
    // When the mode or the rename fails, a kept file is removed like the others.
    if (slot.keep && (slot.fd < 0 || fchmod(slot.fd, slot.mode) == 0) && rename(slot.path, slot.target) == 0) continue;
    unlink(slot.path);
  }
  _exit(128 + signal);
}

void InstallHandlersOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : kHandledSignals) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    // So a program started under nohup, which ignores SIGHUP, goes on after a hangup.
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    // Blocks the other handled signals too while the handler runs, so that a second one cannot
    // interrupt the cleaning up.
    for (int other : kHandledSignals) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
  }
}

// Holds the handled signals for its lifetime, so that a file and its slot change together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kHandledSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() {
    // This runs after the caller's return value is set but before the caller can read errno, which
    // must still tell why its call failed.
    const int saved = errno;
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
    errno = saved;
  }

 private:
  sigset_t previous_;
};

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kLead = ".traccia-";
constexpr std::size_t kRandomLength = 7;

std::string RandomName() {
  unsigned char bytes[kRandomLength];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // Without random bytes the name comes from the process number and a counter, so that a retry
    // after a taken name tries a different one.
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter * 40503u;
    for (unsigned i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 4));
  }
  std::string name(kLead);
  // The array's size includes its closing zero, hence the - 1: 62 characters to choose from.
  for (unsigned char byte : bytes) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

void Forget(Temporary* temporary) {
  if (temporary->slot >= 0) {
    slots[temporary->slot].used = 0;
    // Left set, it would have the slot's next file renamed over this one's target.
    slots[temporary->slot].keep = 0;
  }
  temporary->slot = -1;
}

}  // namespace

bool CreateTemporary(const std::string& folder, Temporary* temporary) {
  InstallHandlersOnce();
  const SignalsHeld held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder.empty() ? RandomName() : folder + "/" + RandomName();
    // O_EXCL refuses a name that exists, even as a symbolic link, so no other file is ever opened;
    // a taken name costs one of the 100 attempts.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    temporary->path = std::move(path);
    temporary->fd = fd;
    temporary->slot = -1;
    // Takes the first free slot. With none free, or a path too long for one, slot stays -1, which
    // Forget and KeepOnSignal accept.
    for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
      if (slots[i].used || temporary->path.size() >= sizeof slots[i].path) continue;
      std::memcpy(slots[i].path, temporary->path.c_str(), temporary->path.size() + 1);
      slots[i].used = 1;
      temporary->slot = i;
      break;
    }
    return true;
  }
  errno = EEXIST;
  return false;
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kLead.size() + kRandomLength || !name.starts_with(kLead)) return false;
  return name.substr(kLead.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

bool RenameTemporary(Temporary* temporary, const std::string& target) {
  const SignalsHeld held;
  // On failure the path and the slot stay, so that RemoveTemporary or the handler can still remove
  // the file.
  if (rename(temporary->path.c_str(), target.c_str()) != 0) return false;
  Forget(temporary);
  temporary->path.clear();
  return true;
}

void KeepOnSignal(const Temporary& temporary, const std::string& target, unsigned mode) {
  const SignalsHeld held;
  if (temporary.slot < 0 || target.size() >= sizeof slots[0].target) return;
  Slot& slot = slots[temporary.slot];
  std::memcpy(slot.target, target.c_str(), target.size() + 1);
  slot.fd = temporary.fd;
  slot.mode = mode;
  slot.keep = 1;
}

void RemoveTemporary(Temporary* temporary) {
  const SignalsHeld held;
  if (temporary->fd >= 0) close(temporary->fd);
  temporary->fd = -1;
  if (!temporary->path.empty()) unlink(temporary->path.c_str());
  temporary->path.clear();
  Forget(temporary);
}

}  // namespace traccia
