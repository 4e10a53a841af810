// SPDX-License-Identifier: MIT
// The errno to DOS error table, row by row for the numbers users see.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "platform/host/dos_errors.h"

namespace {

using host::FileCall;

struct ErrnoCase {
  int errnoValue;
  FileCall call;
  platform::DosError expected;
};

TEST(DosErrorTable, MapsErrnoToTheDosNumbers) {
  const std::vector<ErrnoCase> cases = {
      {ENOENT, FileCall::Open, 2},       {ENOTDIR, FileCall::Open, 3},
      {ENAMETOOLONG, FileCall::Open, 3}, {ELOOP, FileCall::Open, 3},
      {EMFILE, FileCall::Open, 4},       {ENFILE, FileCall::Open, 4},
      {EACCES, FileCall::Open, 5},       {EPERM, FileCall::Open, 5},
      {EISDIR, FileCall::Open, 5},       {ENXIO, FileCall::Open, 5},
      {EBADF, FileCall::Read, 6},        {EBADF, FileCall::Close, 6},
      {EROFS, FileCall::Open, 150},                                   // write-protected
      {ENOMEDIUM, FileCall::Open, 152},                               // drive not ready
      {ETIMEDOUT, FileCall::Read, 152},  {EIO, FileCall::Read, 161},  // read fault
      {EIO, FileCall::Seek, 156},                                     // seek error
      {EIO, FileCall::Open, 162},                                     // general failure
      {EIO, FileCall::Close, 162},       {EINVAL, FileCall::Seek, 156},
      {EDOM, FileCall::Read, 162},  // anything unknown: general failure
  };
  for (const ErrnoCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "errno " << c.errnoValue << " call " << static_cast<int>(c.call));
    EXPECT_EQ(host::DosErrorFromErrno(c.errnoValue, c.call), c.expected);
  }
}

}  // namespace
