// SPDX-License-Identifier: GPL-2.0-or-later
#include "presenters/headless/replay_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "files/input_stream.h"
#include "presenters/headless/key_script.h"

namespace traccia {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEventsName = "events.log";

// The names a replay writes: events.log and NAME.png, NAME.txt, NAME.attr of a snapshot name.
// Anything else in a list was not written by a replay and is never removed.
bool IsReplayFileName(std::string_view name) {
  if (name == kEventsName) return true;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot > kLongestSnapshotName) return false;
  const std::string_view extension = name.substr(dot);
  if (extension != ".png" && extension != ".txt" && extension != ".attr") return false;
  for (char c : name.substr(0, dot)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
      return false;
    }
  }
  return true;
}

std::string Cause() { return std::strerror(errno); }

}  // namespace

ReplayFolder::~ReplayFolder() {
  if (listFd_ >= 0) close(listFd_);
  if (lockFd_ >= 0) close(lockFd_);  // the lock goes with it
}

bool ReplayFolder::Lock(std::string* error) {
  const std::string lockPath = dir_ + "/" + std::string(kLockName);
  lockFd_ = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (lockFd_ < 0) {
    *error = "cannot write '" + lockPath + "': " + Cause();
    return false;
  }
  while (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      *error = "the folder '" + dir_ + "' is in use by another replay; give each replay a folder of its own";
    } else {
      *error = "cannot lock '" + lockPath + "': " + Cause();
    }
    return false;
  }
  return true;
}

bool ReplayFolder::ClearEarlierRun(std::string* error) {
  const std::string listPath = dir_ + "/" + std::string(kListName);
  std::set<std::string> listed;
  // A list that is missing or cannot be read names nothing: what it would have named is then
  // refused below as not written by a replay.
  InputStream list;
  std::string unread;
  if (list.Open(listPath, &unread)) {
    std::string name;
    for (int byte = list.Next();; byte = list.Next()) {
      if (byte >= 0 && byte != '\n') {
        name += static_cast<char>(byte);
        continue;
      }
      if (IsReplayFileName(name)) listed.insert(name);
      name.clear();
      if (byte < 0) break;
    }
  }
  std::error_code failure;
  for (fs::directory_iterator entry(dir_, failure), end; !failure && entry != end; entry.increment(failure)) {
    const std::string name = entry->path().filename().string();
    if (IsTemporaryName(name)) {
      // Left by a run killed before it could remove it; none runs now, under the lock.
      listed.insert(name);
      continue;
    }
    if (name != kListName && name != kLockName && !listed.contains(name)) {
      *error = "the folder '" + dir_ + "' holds '" + name +
               "', which no replay wrote; give the replay a folder of its own (empty or missing)";
      return false;
    }
  }
  if (failure) {
    *error = "cannot read the folder '" + dir_ + "': " + failure.message();
    return false;
  }
  for (const std::string& name : listed) {
    const std::string path = dir_ + "/" + name;
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
      *error = "cannot remove '" + path + "' of the earlier replay: " + Cause();
      return false;
    }
  }
  // A new list, never written through a link left in its place.
  if (unlink(listPath.c_str()) != 0 && errno != ENOENT) {
    *error = "cannot remove '" + listPath + "' of the earlier replay: " + Cause();
    return false;
  }
  listFd_ = open(listPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (listFd_ < 0) {
    *error = "cannot write '" + listPath + "': " + Cause();
    return false;
  }
  return true;
}

bool ReplayFolder::Open(const std::string& dir, std::string* error) {
  dir_ = dir;
  std::error_code failure;
  fs::create_directories(dir, failure);
  if (failure) {
    *error = "cannot make the folder '" + dir + "': " + failure.message();
    return false;
  }
  if (!Lock(error) || !ClearEarlierRun(error) || !List(std::string(kEventsName), error) ||
      !events_.Open(dir_ + "/" + std::string(kEventsName), error))
    return false;
  events_.KeepOnSignal();  // a run ended by a signal keeps its events so far, as its snapshots
  return true;
}

bool ReplayFolder::List(const std::string& name, std::string* error) {
  const std::string line = name + "\n";
  errno = 0;
  if (write(listFd_, line.data(), line.size()) == static_cast<ssize_t>(line.size())) return true;
  *error = "cannot write '" + dir_ + "/" + std::string(kListName) + "': " + (errno ? Cause() : "cut short");
  return false;
}

bool ReplayFolder::Write(const std::string& name, std::string_view bytes, std::string* error) {
  const std::string path = dir_ + "/" + name;
  struct stat status {};
  // A file already there is this run's: the earlier run's are gone, and no other is allowed.
  if (lstat(path.c_str(), &status) != 0 && !List(name, error)) return false;
  return WriteOutputFile(path, bytes, error);
}

bool ReplayFolder::Log(std::string_view line, std::string* error) {
  if (eventsFailed_) return true;  // the first failure has been reported
  eventsFailed_ = !events_.Write(line, error);
  return !eventsFailed_;
}

bool ReplayFolder::Close(std::string* error) {
  if (eventsFailed_) return true;
  return events_.Commit(error);
}

}  // namespace traccia
