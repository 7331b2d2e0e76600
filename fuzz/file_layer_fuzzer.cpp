// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes written as a real file by OutputFile (under a name the bytes choose, over a file
// already there or not) and read back by InputStream, byte by byte: the file holds exactly
// what was written, no temporary is left beside it, and reading gives it back whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "check.h"
#include "files/input_stream.h"
#include "files/output_file.h"

namespace {

namespace fs = std::filesystem;

fs::path folder;

void RemoveFolder() {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// A folder of the run's own, gone when the run ends.
const fs::path& Folder() {
  if (folder.empty()) {
    std::string name = (fs::temp_directory_path() / "traccia-fuzz-files.XXXXXX").string();
    Check(mkdtemp(name.data()) != nullptr);
    folder = name;
    std::atexit(RemoveFolder);
  }
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace traccia;
  if (size == 0) return 0;
  const std::string path = (Folder() / ("file" + std::to_string(data[0] % 4))).string();
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  Check(WriteOutputFile(path, content, &error));
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    Check(entry.path().filename().string().rfind(".traccia-", 0) != 0);
    ++entries;
  }
  Check(entries <= 4);
  InputStream input;
  std::string cause;
  Check(input.Open(path, &cause));
  std::string read;
  for (int c; (c = input.Next()) >= 0;) read += char(c);
  Check(input.Failure().empty() && read == content);
  return 0;
}
