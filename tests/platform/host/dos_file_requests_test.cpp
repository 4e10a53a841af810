// SPDX-License-Identifier: MIT
// The terminal host answers the DOS file request table as DOS does: the same
// table the simulated PC answers, on a real directory.
#include "support/dos_file_requests.h"

#include <sys/stat.h>

#include <algorithm>

#include "host_system_files_fixture.h"

namespace {

class TerminalPcFiles : public TempDirectoryTest {
 protected:
  std::filesystem::path PathOf(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return root_ / path;
  }
};

TEST_F(TerminalPcFiles, AnswersTheDosFileRequestsAsDosDoes) {
  const dos_file_requests::Disk disk = {
      [&] {
        for (platform::FileHandle h = 5; h < 20; ++h) platform::CloseFile(h);
        for (const auto& entry : std::filesystem::directory_iterator(root_))
          std::filesystem::remove_all(entry.path());
      },
      [&](const std::string& path, const std::string& bytes, bool readOnly) {
        MakeFile(PathOf(path).lexically_relative(root_).string(), bytes);
        if (readOnly) ::chmod(PathOf(path).c_str(), 0444);
      },
      [&](const std::string& path) { std::filesystem::create_directories(PathOf(path)); },
  };
  dos_file_requests::ExpectDosAnswers(disk);
}

}  // namespace
