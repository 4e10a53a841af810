// SPDX-License-Identifier: MIT
// DOS file services on POSIX files. A quote file must be a regular file: a
// directory, FIFO or device is refused with "access denied" before anything
// could block on it, and it is opened non-blocking and checked again so that
// a name swapped in between cannot hang the run either. A file without write
// permission carries the DOS read-only attribute, so asking to write it is
// refused the same way for every user, root included. Names reach entries by
// DOS's rule (devices/dos_file_names.h), long names included; the quote file
// the command line names is reached under its DOS name and found by the quote
// file search (quote_search.h).
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "platform/devices/dos_file_names.h"
#include "platform/host/dos_errors.h"
#include "platform/host/dos_names.h"
#include "platform/host/quote_search.h"

namespace platform {
namespace {

constexpr std::uint8_t HiddenAttribute = attribute::Hidden;
constexpr std::uint8_t SystemAttribute = attribute::System;
constexpr std::uint8_t DirectoryAttribute = attribute::Directory;
// The bits a search must ask for before such entries are found.
constexpr std::uint8_t SearchedOnlyOnRequest =
    HiddenAttribute | SystemAttribute | DirectoryAttribute;

// DOS hands out handles from 5 on (0..4 are the standard devices) and, with
// the usual FILES=20, has 15 of them for a program.
constexpr FileHandle FirstHandle = 5;
constexpr std::size_t HandleCount = 15;
std::array<int, HandleCount> OpenDescriptors = [] {
  std::array<int, HandleCount> slots{};
  slots.fill(-1);
  return slots;
}();

int DescriptorOf(FileHandle handle) {
  if (handle < FirstHandle || handle >= FirstHandle + HandleCount) return -1;
  return OpenDescriptors[handle - FirstHandle];
}

// Devices, FIFOs and sockets show as system entries, which only a search
// that asks for them finds.
std::uint8_t EntryAttributes(std::string_view name, const struct stat& info) {
  std::uint8_t attributes = 0;
  if (S_ISDIR(info.st_mode))
    attributes |= DirectoryAttribute;
  else if (!S_ISREG(info.st_mode))
    attributes |= SystemAttribute;
  if (name.size() > 1 && name.front() == '.' && name != "..") attributes |= HiddenAttribute;
  return attributes;
}

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReadOnly:
      return O_RDONLY;
    case OpenMode::WriteOnly:
      return O_WRONLY;
    case OpenMode::ReadWrite:
      return O_RDWR;
  }
  return O_RDONLY;
}

// The checks before the open: a regular file that may be opened in `mode`.
DosError CheckOpenable(const std::string& path, OpenMode mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return host::DosErrorFromErrno(errno, host::FileCall::Open);
  if (!S_ISREG(info.st_mode)) return dos_error::AccessDenied;
  if (mode != OpenMode::ReadOnly && (info.st_mode & S_IWUSR) == 0) return dos_error::AccessDenied;
  return 0;
}

DosError OpenDescriptor(const std::string& path, OpenMode mode, int& descriptor) {
  descriptor = ::open(path.c_str(), OpenFlags(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return host::DosErrorFromErrno(errno, host::FileCall::Open);
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return dos_error::AccessDenied;
  }
  return 0;
}

// True when `directory` (a ResolveDirectory path) holds an entry matching
// `pattern` that a search with `attributes` admits.
bool DirectoryHoldsMatch(const std::string& directory, std::string_view pattern,
                         std::uint8_t attributes) {
  const std::uint8_t refused = static_cast<std::uint8_t>(SearchedOnlyOnRequest & ~attributes);
  bool found = false;
  host::ForEachEntry(directory, [&](std::string_view name) {
    if (name == "." || name == ".." || !devices::DosSearchFinds(pattern, name)) return true;
    struct stat info {};
    const std::string path = directory + std::string(name);
    if (::stat(path.c_str(), &info) != 0) return true;  // a dangling link names nothing
    found = (EntryAttributes(name, info) & refused) == 0;
    return !found;
  });
  return found;
}

// True when `name` is the DOS name of the quote file the command line names.
bool IsCommandLineQuoteFile(std::string_view name) {
  const auto& quote = host::CommandLineQuoteFile();
  return quote && !quote->name.empty() && name == quote->dosName;
}

// The host path an open of `name` takes, or the DOS error of the lookup.
DosError PathToOpen(std::string_view name, std::string& path) {
  if (IsCommandLineQuoteFile(name)) {
    if (devices::HasDosWildcard(host::CommandLineQuoteFile()->name)) return dos_error::FileNotFound;
    const std::optional<std::string> located = host::LocatedCommandLineQuoteFile(false);
    if (!located) return dos_error::FileNotFound;
    path = *located;
    return 0;
  }
  const host::DosName parts = host::SplitDosName(name);
  if (const DosError error = host::ResolveDirectory(parts.directory, path)) return error;
  if (parts.name.empty()) return dos_error::PathNotFound;
  const std::optional<std::string> entry = host::EntryReached(path, parts.name);
  if (!entry) return dos_error::FileNotFound;
  path += *entry;
  return 0;
}

}  // namespace

// The command line's quote file is searched for as qotview finds quote
// files, every kind of entry counting as with attribute 3Fh; what the search
// finds is what the opens that follow use.
bool FindFirst(std::string_view pattern, std::uint8_t attributes) {
  if (IsCommandLineQuoteFile(pattern)) return host::LocatedCommandLineQuoteFile(true).has_value();
  const host::DosName parts = host::SplitDosName(pattern);
  if (parts.name.empty()) return false;
  std::string directory;
  return host::ResolveDirectory(parts.directory, directory) == 0 &&
         DirectoryHoldsMatch(directory, parts.name, attributes);
}

DosError OpenFile(std::string_view name, OpenMode mode, FileHandle& handle) {
  std::string path;
  if (const DosError error = PathToOpen(name, path)) return error;
  std::size_t slot = 0;
  while (slot < HandleCount && OpenDescriptors[slot] >= 0) ++slot;
  if (slot == HandleCount) return dos_error::TooManyOpenFiles;
  if (const DosError error = CheckOpenable(path, mode)) return error;
  int descriptor = -1;
  if (const DosError error = OpenDescriptor(path, mode, descriptor)) return error;
  OpenDescriptors[slot] = descriptor;
  handle = static_cast<FileHandle>(FirstHandle + slot);
  return 0;
}

DosError SeekFile(FileHandle handle, SeekOrigin origin, std::int32_t distance,
                  std::uint32_t& position) {
  const int descriptor = DescriptorOf(handle);
  if (descriptor < 0) return dos_error::InvalidHandle;
  const int whence = origin == SeekOrigin::Start     ? SEEK_SET
                     : origin == SeekOrigin::Current ? SEEK_CUR
                                                     : SEEK_END;
  // A 32-bit off_t (a 32-bit target without large file support) could not
  // hold Largest below, and every position would then read as the largest.
  static_assert(sizeof(off_t) == 8, "the build asks for 64-bit file offsets (_FILE_OFFSET_BITS=64)");
  const off_t result = ::lseek(descriptor, distance, whence);
  if (result < 0) return host::DosErrorFromErrno(errno, host::FileCall::Seek);
  // DOS positions are 32-bit; a larger file reads as the largest size there is.
  constexpr off_t Largest = std::numeric_limits<std::uint32_t>::max();
  position = static_cast<std::uint32_t>(result > Largest ? Largest : result);
  return 0;
}

DosError ReadFile(FileHandle handle, void* buffer, std::uint16_t count, std::uint16_t& bytesRead) {
  bytesRead = 0;
  const int descriptor = DescriptorOf(handle);
  if (descriptor < 0) return dos_error::InvalidHandle;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  while (bytesRead < count) {
    const ssize_t got = ::read(descriptor, bytes + bytesRead, count - bytesRead);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return host::DosErrorFromErrno(errno, host::FileCall::Read);
    }
    bytesRead = static_cast<std::uint16_t>(bytesRead + got);
  }
  return 0;
}

DosError CloseFile(FileHandle handle) {
  const int descriptor = DescriptorOf(handle);
  if (descriptor < 0) return dos_error::InvalidHandle;
  OpenDescriptors[handle - FirstHandle] = -1;
  if (::close(descriptor) != 0 && errno != EINTR)
    return host::DosErrorFromErrno(errno, host::FileCall::Close);
  return 0;
}

// Large blocks: a quote near the end of a file of many megabytes is reached
// in a few hundred reads.
ReadBuffer TextReadBuffer() {
  static std::uint8_t bytes[32768];
  return {bytes, sizeof bytes};
}

}  // namespace platform
