// SPDX-License-Identifier: MIT
#pragma once
// DOS file services (interrupt 21h functions 4Eh, 3Dh, 42h, 3Fh, 3Eh) as the
// quote viewer needs them. Every call gives a DOS error number (dos_errors.h):
// 0 for success, the operating system's code otherwise (2 not found, 3 path
// not found, 4 too many open files, 5 access denied, ...), or 150 + the
// device error code when a device fails (152: drive not ready).

#include <cstdint>
#include <string_view>

#include "platform/dos_errors.h"

namespace platform {

using FileHandle = std::uint16_t;

/// Search attribute that matches every kind of entry, directories included.
inline constexpr std::uint8_t AnyEntryAttribute = attribute::AnyEntry;

enum class OpenMode : std::uint8_t { ReadOnly = 0, WriteOnly = 1, ReadWrite = 2 };
enum class SeekOrigin : std::uint8_t { Start = 0, Current = 1, End = 2 };

/// Find first (4Eh): true when an entry matching `pattern` (wildcards * and ?
/// allowed in the name) with an attribute admitted by `attributes` exists.
bool FindFirst(std::string_view pattern, std::uint8_t attributes);

/// Open (3Dh) the file `name` with `mode`; on success `handle` is set.
DosError OpenFile(std::string_view name, OpenMode mode, FileHandle& handle);

/// Seek (42h) by `distance` bytes from `origin`; `position` receives the new
/// position from the start of the file.
DosError SeekFile(FileHandle handle, SeekOrigin origin, std::int32_t distance,
                  std::uint32_t& position);

/// Read (3Fh) up to `count` bytes into `buffer`; `bytesRead` is 0 at the end.
DosError ReadFile(FileHandle handle, void* buffer, std::uint16_t count, std::uint16_t& bytesRead);

/// Close (3Eh) the handle.
DosError CloseFile(FileHandle handle);

/// Room for reading a text file a block at a time, owned by the platform and
/// sized to suit it: tens of KiB where memory is plentiful, a few KiB under
/// DOS, where the program, its data and the window heap share one segment.
struct ReadBuffer {
  std::uint8_t* bytes;
  std::uint16_t size;  ///< at least 1
};

/// The one text read buffer; the same buffer on every call.
ReadBuffer TextReadBuffer();

}  // namespace platform
