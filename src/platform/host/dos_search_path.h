#pragma once
// Where a file name without a directory is looked for when the current
// directory lacks it, as DOS finds data files along its search path: each
// directory of QOTPATH, then the data directory the programs were installed
// with. The first directory that holds the name is the one the run keeps
// using for that name.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The installed data directory (`<prefix>/share/qotview`), fixed when the
/// program is built.
std::string_view InstalledDataDirectory();

/// The directories searched after the current one: each non-empty entry of
/// `searchPath` (colon-separated, in order; empty entries add nothing), then
/// `installedDirectory`. Every one ends in `/`.
std::vector<std::string> SearchDirectories(std::string_view searchPath,
                                           std::string_view installedDirectory);

/// The first of "" (the current directory) and then `directories` for which
/// `holds` is true, or nothing when none holds the name.
std::optional<std::string> FirstDirectoryHolding(
    const std::vector<std::string>& directories,
    const std::function<bool(const std::string& directory)>& holds);

/// The directory the file name `name` (no directory part) is taken from for
/// the rest of the run: the current directory or the first of
/// SearchDirectories(QOTPATH from the environment, InstalledDataDirectory())
/// for which `holds` is true. A directory found by an earlier lookup of
/// `name` stands unless `fresh` asks for a new search; nothing found is not
/// remembered.
std::optional<std::string> LocateBareName(
    std::string_view name, bool fresh,
    const std::function<bool(const std::string& directory)>& holds);

/// Forgets every directory LocateBareName found: the start of a new run.
void ForgetLocatedNames();

}  // namespace host
