// SPDX-License-Identifier: MIT
#pragma once
// How a failed POSIX call reads as a DOS error number: one table from errno
// to the numbers of platform/dos_errors.h.

#include "platform/dos_files.h"

namespace host {

/// The kind of file call that failed; an I/O fault's device code depends on it.
enum class FileCall { Open, Seek, Read, Close };

/// The DOS error number for `errnoValue` failing in `call`; a device fault
/// gives 150 + its device error code, an unknown errno the general failure 162.
platform::DosError DosErrorFromErrno(int errnoValue, FileCall call);

}  // namespace host
