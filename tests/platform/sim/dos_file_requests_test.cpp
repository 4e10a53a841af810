// SPDX-License-Identifier: MIT
// The simulated PC answers the DOS file request table as DOS does.
#include "support/dos_file_requests.h"

#include "platform/sim/sim_dos.h"

namespace {

TEST(SimulatedPcFiles, AnswersTheDosFileRequestsAsDosDoes) {
  const dos_file_requests::Disk disk = {
      [] { sim::ResetDos(); },
      [](const std::string& path, const std::string& bytes, bool readOnly) {
        sim::AddFile(path, bytes, readOnly ? sim::ReadOnlyAttribute : sim::ArchiveAttribute);
      },
      [](const std::string& path) { sim::AddDirectory(path); },
  };
  dos_file_requests::ExpectDosAnswers(disk);
}

}  // namespace
