#pragma once
// DOS names on a POSIX file system: `\` and `/` both separate directories,
// names match with ASCII case ignored, and find-first patterns take * and ?.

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

/// True when `name` matches `pattern`: `*` any run of characters, `?` exactly
/// one, ASCII letters in either case; a pattern ending in ".*" also matches
/// the same name without any extension, as "*.*" matches every file.
bool WildcardMatches(std::string_view pattern, std::string_view name);

/// The host path of `directory` (a DosName directory part) with each component
/// found with case ignored; `hostPath` ends in `/` or is empty for the current
/// directory. Gives 0, or 3 (path not found) when a component is missing or
/// is not a directory.
platform::DosError ResolveDirectory(std::string_view directory, std::string& hostPath);

/// The name of the entry of `hostDirectory` (a ResolveDirectory path) that
/// equals `name` with case ignored; the exact spelling wins, else the first
/// in byte order, so the choice never depends on the directory's order.
std::optional<std::string> FindEntryIgnoringCase(const std::string& hostDirectory,
                                                 std::string_view name);

/// Calls `visit` with each entry name of `hostDirectory` (a ResolveDirectory
/// path) until it gives false; an unreadable directory has no entries.
void ForEachEntry(const std::string& hostDirectory,
                  const std::function<bool(std::string_view name)>& visit);

}  // namespace host
