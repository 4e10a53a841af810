// SPDX-License-Identifier: MIT
// The errno to DOS error table. DOS answers a device fault through its
// critical-error path, which the run-time reports as 150 + the device error
// code; a plain EIO says nothing about the fault, so the call that met it
// picks the code (a read fault for reads, a seek error for seeks).
#include "platform/host/dos_errors.h"

#include <array>
#include <cerrno>

namespace host {
namespace {

using namespace platform::dos_error;
using platform::DeviceError;
namespace device = platform::device_error;

// Marks a row whose DOS number depends on the failing call.
constexpr platform::DosError ByCall = 0xFFFF;

struct ErrnoMapping {
  int errnoValue;
  platform::DosError dosError;
};

constexpr std::array<ErrnoMapping, 19> ErrnoTable = {{
    {ENOENT, FileNotFound},
    {ENOTDIR, PathNotFound},
    {ENAMETOOLONG, PathNotFound},
    {ELOOP, PathNotFound},
    {EMFILE, TooManyOpenFiles},
    {ENFILE, TooManyOpenFiles},
    {EACCES, AccessDenied},
    {EPERM, AccessDenied},
    {EISDIR, AccessDenied},
    {ETXTBSY, AccessDenied},
    {EBUSY, AccessDenied},
    {ENXIO, AccessDenied},
    {EBADF, InvalidHandle},
    {EROFS, DeviceError(device::WriteProtected)},
    {ENOMEDIUM, DeviceError(device::DriveNotReady)},
    {ETIMEDOUT, DeviceError(device::DriveNotReady)},
    {ESTALE, DeviceError(device::GeneralFailure)},
    {EIO, ByCall},
    {EINVAL, ByCall},  // a seek before the start of the file
}};

constexpr platform::DosError DeviceFaultFor(FileCall call) {
  switch (call) {
    case FileCall::Read:
      return DeviceError(device::ReadFault);
    case FileCall::Seek:
      return DeviceError(device::SeekError);
    case FileCall::Open:
    case FileCall::Close:
      break;
  }
  return DeviceError(device::GeneralFailure);
}

}  // namespace

platform::DosError DosErrorFromErrno(int errnoValue, FileCall call) {
  for (const ErrnoMapping& row : ErrnoTable) {
    if (row.errnoValue != errnoValue) continue;
    return row.dosError == ByCall ? DeviceFaultFor(call) : row.dosError;
  }
  return DeviceError(device::GeneralFailure);
}

}  // namespace host
