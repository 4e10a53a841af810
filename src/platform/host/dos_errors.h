#pragma once
// How a failed POSIX call reads as a DOS error number: one table from errno
// to the numbers the viewer reports.

#include "platform/dos_files.h"

namespace host {

/// The kind of file call that failed; an I/O fault's device code depends on it.
enum class FileCall { Open, Seek, Read, Close };

/// DOS error numbers the host hands out itself.
inline constexpr platform::DosError DosFileNotFound = 2;
inline constexpr platform::DosError DosPathNotFound = 3;
inline constexpr platform::DosError DosTooManyOpenFiles = 4;
inline constexpr platform::DosError DosAccessDenied = 5;
inline constexpr platform::DosError DosInvalidHandle = 6;

/// The DOS error number for `errnoValue` failing in `call`; a device fault
/// gives 150 + its device error code, an unknown errno the general failure 162.
platform::DosError DosErrorFromErrno(int errnoValue, FileCall call);

}  // namespace host
