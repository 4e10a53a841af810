// The errno to DOS error table. DOS answers a device fault through its
// critical-error path, which the run-time reports as 150 + the device error
// code; a plain EIO says nothing about the fault, so the call that met it
// picks the code (a read fault for reads, a seek error for seeks).
#include "platform/host/dos_errors.h"

#include <array>
#include <cerrno>

namespace host {
namespace {

constexpr platform::DosError DeviceErrorBase = 150;

// Device error codes of the critical-error handler.
enum DeviceCode : platform::DosError {
  WriteProtected = 0,
  DriveNotReady = 2,
  SeekError = 6,
  ReadFault = 11,
  GeneralFailure = 12,
};

// Marks a row whose DOS number depends on the failing call.
constexpr platform::DosError ByCall = 0xFFFF;

struct ErrnoMapping {
  int errnoValue;
  platform::DosError dosError;
};

constexpr std::array<ErrnoMapping, 19> ErrnoTable = {{
    {ENOENT, DosFileNotFound},
    {ENOTDIR, DosPathNotFound},
    {ENAMETOOLONG, DosPathNotFound},
    {ELOOP, DosPathNotFound},
    {EMFILE, DosTooManyOpenFiles},
    {ENFILE, DosTooManyOpenFiles},
    {EACCES, DosAccessDenied},
    {EPERM, DosAccessDenied},
    {EISDIR, DosAccessDenied},
    {ETXTBSY, DosAccessDenied},
    {EBUSY, DosAccessDenied},
    {ENXIO, DosAccessDenied},
    {EBADF, DosInvalidHandle},
    {EROFS, DeviceErrorBase + WriteProtected},
    {ENOMEDIUM, DeviceErrorBase + DriveNotReady},
    {ETIMEDOUT, DeviceErrorBase + DriveNotReady},
    {ESTALE, DeviceErrorBase + GeneralFailure},
    {EIO, ByCall},
    {EINVAL, ByCall},  // a seek before the start of the file
}};

constexpr platform::DosError DeviceFaultFor(FileCall call) {
  switch (call) {
    case FileCall::Read:
      return DeviceErrorBase + ReadFault;
    case FileCall::Seek:
      return DeviceErrorBase + SeekError;
    case FileCall::Open:
    case FileCall::Close:
      break;
  }
  return DeviceErrorBase + GeneralFailure;
}

}  // namespace

platform::DosError DosErrorFromErrno(int errnoValue, FileCall call) {
  for (const ErrnoMapping& row : ErrnoTable) {
    if (row.errnoValue != errnoValue) continue;
    return row.dosError == ByCall ? DeviceFaultFor(call) : row.dosError;
  }
  return DeviceErrorBase + GeneralFailure;
}

}  // namespace host
