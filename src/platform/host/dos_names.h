// SPDX-License-Identifier: MIT
#pragma once
// DOS names on a POSIX file system: `\` and `/` both separate directories,
// and each component reaches an entry by DOS's rule (devices/dos_file_names.h):
// its own spelling, else with case ignored, else the DOS name it is cut to.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace host {

struct DosName {
  std::string directory;  ///< up to and including the last separator, `\` turned into `/`; empty
                          ///< for the current directory
  std::string name;       ///< what follows the last separator
};

/// Splits `dosName` (cut at its first NUL, as DOS reads a zero-terminated
/// name) into its directory part and its name.
DosName SplitDosName(std::string_view dosName);

/// The host path of `directory` (a DosName directory part) with each component
/// reached by EntryReached; `hostPath` ends in `/` or is empty for the current
/// directory. Gives 0, or 3 (path not found) when a component is missing or
/// is not a directory.
platform::DosError ResolveDirectory(std::string_view directory, std::string& hostPath);

/// The name of the entry of `hostDirectory` (a ResolveDirectory path) that an
/// open of `name` reaches (devices::EntryOpenedBy): the exact spelling with
/// one lstat, else by a look through the directory.
std::optional<std::string> EntryReached(const std::string& hostDirectory, std::string_view name);

/// Calls `visit` with each entry name of `hostDirectory` (a ResolveDirectory
/// path) until it gives false; an unreadable directory has no entries.
void ForEachEntry(const std::string& hostDirectory,
                  const std::function<bool(std::string_view name)>& visit);

}  // namespace host
