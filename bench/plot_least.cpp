// SPDX-License-Identifier: GPL-2.0-or-later
// The least any batch plot of this design costs, for the whole-process figures: a C++ program
// linked as traccia is (the C++ runtime in, libm and libc shared) that is given a fresh
// 640 x 480 frame of one byte a pixel, writes every page of it, and replaces a file of a plot's
// PNG size through a temporary and a rename. Sampling, drawing and encoding are left out; what
// remains is what the process and its frame cost. bench/compare builds and times it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::vector<unsigned char> frame(640 * 480);  // zeroed, as the display's frame is
  for (std::size_t i = 0; i < frame.size(); i += 4096) frame[i] = static_cast<unsigned char>(std::sin(double(i)) > 0);
  const std::string target = argv[1];
  const std::string temporary = target + ".part";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return 1;
  static unsigned char bytes[5700];
  std::memcpy(bytes, frame.data() + 4096, sizeof bytes);
  const bool written = write(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes) && fchmod(fd, 0644) == 0;
  if (close(fd) != 0 || !written) return 1;
  return rename(temporary.c_str(), target.c_str()) == 0 ? 0 : 1;
}
