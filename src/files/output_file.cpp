// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "files/write_all.h"

namespace traccia {

namespace {

// "-", /dev/stdout, /dev/stderr and /dev/fd/N name descriptors the program already has; writing
// them directly keeps the shell's redirection (an append, an offset) as the user set it up.
std::optional<int> OwnDescriptor(const std::string& path) {
  if (path == "-" || path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  constexpr std::string_view kFd = "/dev/fd/";
  if (path.rfind(kFd, 0) != 0 || path.size() == kFd.size()) return std::nullopt;
  int fd = -1;
  const char* end = path.data() + path.size();
  const auto [last, failed] = std::from_chars(path.data() + kFd.size(), end, fd);
  if (failed != std::errc() || last != end) return std::nullopt;
  return fd;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name a write to path lands on, symbolic links followed as open() would; false with errno.
bool FollowLinks(std::string path, std::string* target) {
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno != ENOENT) return false;
      *target = path;  // a new name, or a link to one
      return true;
    }
    if (!S_ISLNK(status.st_mode)) {
      *target = path;
      return true;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t size = readlink(path.c_str(), link.data(), link.size());
    if (size < 0) return false;
    link.resize(static_cast<std::size_t>(size));
    path = link[0] == '/' || FolderOf(path).empty() ? link : FolderOf(path) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

// 0666 less the umask, as open() would give a new file.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool NamesOwnDescriptor(const std::string& path) { return OwnDescriptor(path).has_value(); }

std::string OutputName(const std::string& path) { return path == "-" ? "standard output" : "'" + path + "'"; }

bool OutputFile::Fail(std::string* error) {
  const int cause = errno;
  Discard();
  *error = "cannot write " + OutputName(path_) + ": " + std::strerror(cause);
  return false;
}

bool OutputFile::OpenInPlace(const std::string& target, int flags) {
  fd_ = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
  ownsFd_ = fd_ >= 0;
  return ownsFd_;
}

bool OutputFile::Open(const std::string& path, std::string* error) {
  Discard();
  path_ = path;
  written_ = 0;
  if (path.empty()) {
    errno = ENOENT;
    return Fail(error);
  }
  if (const std::optional<int> fd = OwnDescriptor(path)) {
    if (fcntl(*fd, F_GETFL) < 0) return Fail(error);
    fd_ = *fd;
    ownsFd_ = false;
    return true;
  }
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return Fail(error);
  // A folder, a device, a FIFO, a socket, or a name ending in '/': written as it is.
  if ((exists && !S_ISREG(status.st_mode)) || path.back() == '/') {
    return OpenInPlace(path, 0) || Fail(error);
  }
  std::string target;
  if (!FollowLinks(path, &target)) return Fail(error);
  if (exists && status.st_nlink > 1) {
    inPlace_ = true;
    return OpenInPlace(target, 0) || Fail(error);
  }
  if (!CreateTemporary(FolderOf(target), &temporary_)) {
    // A file the user may write in a folder they may not: written in place, as cp would.
    if (!exists || errno != EACCES) return Fail(error);
    inPlace_ = true;
    return OpenInPlace(target, 0) || Fail(error);
  }
  fd_ = temporary_.fd;
  ownsFd_ = true;
  target_ = target;
  if (exists) {
    // The owner first: a change of owner may clear the set-id bits that the mode then restores.
    if (fchown(fd_, status.st_uid, status.st_gid) != 0) {
      // Only root may give a file away; an ordinary user's copy is then the user's own.
    }
  }
  finalMode_ = exists ? status.st_mode & 07777 : NewFileMode();
  return true;
}

bool OutputFile::Write(std::string_view bytes, std::string* error) {
  if (!WriteAll(fd_, bytes)) return Fail(error);
  written_ += static_cast<long long>(bytes.size());
  return true;
}

bool OutputFile::Commit(std::string* error) {
  if (inPlace_ && ftruncate(fd_, written_) != 0) return Fail(error);
  // The temporary is made private; it is given the file's mode only now, whole.
  if (!temporary_.path.empty() && fchmod(fd_, finalMode_) != 0) return Fail(error);
  if (ownsFd_) {
    const int fd = fd_;
    fd_ = -1;
    temporary_.fd = -1;
    ownsFd_ = false;
    if (close(fd) != 0) return Fail(error);
  }
  fd_ = -1;
  if (!temporary_.path.empty() && !RenameTemporary(&temporary_, target_)) return Fail(error);
  inPlace_ = false;
  return true;
}

void OutputFile::KeepOnSignal() {
  if (!temporary_.path.empty()) traccia::KeepOnSignal(temporary_, target_, finalMode_);
}

void OutputFile::Discard() {
  if (!temporary_.path.empty()) {
    RemoveTemporary(&temporary_);
  } else if (ownsFd_) {
    close(fd_);
  }
  fd_ = -1;
  ownsFd_ = false;
  inPlace_ = false;
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string* error) {
  OutputFile file;
  return file.Open(path, error) && file.Write(bytes, error) && file.Commit(error);
}

}  // namespace traccia
