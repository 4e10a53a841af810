// SPDX-License-Identifier: MIT
#pragma once
// Test controls for the simulated DOS services: an in-memory file system with
// a current directory, failures injected into chosen calls, and the clock.
//
// Every DOS call is recorded in the event log as EventKind::DosCall with
// a = the function number (4Eh find first, 3Dh open, 42h seek, 3Fh read,
// 3Eh close, 2Ch time of day), b = the handle (the attribute for 4Eh, the
// access mode for 3Dh), c = the DOS error number given back (0 success),
// d = the byte count asked for (3Fh) or the seek origin (42h).

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/dos_files.h"

namespace sim {

/// Directory entry attribute bits as DOS stores them (the names tests use).
inline constexpr std::uint8_t ReadOnlyAttribute = platform::attribute::ReadOnly;
inline constexpr std::uint8_t HiddenAttribute = platform::attribute::Hidden;
inline constexpr std::uint8_t SystemAttribute = platform::attribute::System;
inline constexpr std::uint8_t VolumeLabelAttribute = platform::attribute::VolumeLabel;
inline constexpr std::uint8_t DirectoryAttribute = platform::attribute::Directory;
inline constexpr std::uint8_t ArchiveAttribute = platform::attribute::Archive;

/// The DOS functions that a failure can be injected into.
enum class DosFunction : std::uint8_t {
  FindFirst = 0x4E,
  Open = 0x3D,
  Seek = 0x42,
  Read = 0x3F,
  Close = 0x3E,
};

/// Empties the file system (only the root directory \ is left, and it is the
/// current directory), closes every handle, forgets every injected failure,
/// sets the clock to 00:00:00.00, gives the text read buffer its full size
/// and counts calls from zero again.
void ResetDos();

/// Adds or replaces a file. `path` is absolute (\DATA\X.QOT, C:\X.QOT) or
/// relative to the current directory; its directory must exist. Names are
/// kept as written and found by DOS's rule (devices/dos_file_names.h): case
/// ignored, a longer name reaching the entry it is cut to, wildcards in find
/// first on the name padded to 8 + 3 characters.
void AddFile(const std::string& path, const std::string& bytes,
             std::uint8_t attributes = ArchiveAttribute);
/// Adds a directory entry (attribute 10h plus `extraAttributes`).
void AddDirectory(const std::string& path, std::uint8_t extraAttributes = 0);
/// Adds the volume label entry (attribute 08h) in the root directory.
void AddVolumeLabel(const std::string& label);
/// Makes an existing directory the current one.
void SetCurrentDirectory(const std::string& path);

/// The `nth` call (1-based, counted since ResetDos) of `function` fails with
/// DOS error `error` and changes nothing.
void FailCall(DosFunction function, int nth, platform::DosError error);
/// The `nth` call of `function` meets a device error: it fails with
/// 150 + `deviceCode` (2, drive not ready, gives 152).
void FailWithDeviceError(DosFunction function, int nth, std::uint8_t deviceCode);
/// The `nth` read delivers at most `maxBytes` bytes, without an error.
void ShortenRead(int nth, std::uint16_t maxBytes);

/// Sets how many bytes of the text read buffer platform::TextReadBuffer
/// offers (1..32768; 32768 after ResetDos), so a test can put the block
/// boundaries anywhere.
void SetTextReadBufferSize(std::uint16_t size);

/// How many handles are open now.
int OpenHandleCount();

/// Sets the time of day that platform::GetTimeOfDay gives.
void SetTimeOfDay(platform::TimeOfDay time);

}  // namespace sim
