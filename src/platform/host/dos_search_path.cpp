// The data-file search path. A name's directory is remembered once found, so
// the existence test, the signature read and the quote read all see the same
// file even when the current directory or another one on the path gains a
// file of that name in between.
#include "platform/host/dos_search_path.h"

#include <algorithm>
#include <cstdlib>

#ifndef QOT_DATA_DIRECTORY
#error "QOT_DATA_DIRECTORY names the installed data directory (set by the build)"
#endif

namespace host {
namespace {

struct LocatedName {
  std::string name;
  std::string directory;
};

std::vector<LocatedName> Located;

std::string WithSlash(std::string_view directory) {
  std::string path(directory);
  if (!path.ends_with('/')) path += '/';
  return path;
}

}  // namespace

std::string_view InstalledDataDirectory() { return QOT_DATA_DIRECTORY; }

std::vector<std::string> SearchDirectories(std::string_view searchPath,
                                           std::string_view installedDirectory) {
  std::vector<std::string> directories;
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view entry = searchPath.substr(0, colon);
    // An empty entry would mean the current directory, which comes first anyway.
    if (!entry.empty()) directories.push_back(WithSlash(entry));
    if (colon == std::string_view::npos) break;
    searchPath.remove_prefix(colon + 1);
  }
  if (!installedDirectory.empty()) directories.push_back(WithSlash(installedDirectory));
  return directories;
}

std::optional<std::string> FirstDirectoryHolding(
    const std::vector<std::string>& directories,
    const std::function<bool(const std::string& directory)>& holds) {
  if (holds(std::string())) return std::string();
  for (const std::string& directory : directories)
    if (holds(directory)) return directory;
  return std::nullopt;
}

std::optional<std::string> LocateBareName(
    std::string_view name, bool fresh,
    const std::function<bool(const std::string& directory)>& holds) {
  const auto known =
      std::ranges::find_if(Located, [&](const LocatedName& l) { return l.name == name; });
  if (known != Located.end()) {
    if (!fresh) return known->directory;
    Located.erase(known);
  }
  const char* searchPath = std::getenv("QOTPATH");
  std::optional<std::string> directory = FirstDirectoryHolding(
      SearchDirectories(searchPath ? searchPath : "", InstalledDataDirectory()), holds);
  if (directory) Located.push_back({std::string(name), *directory});
  return directory;
}

void ForgetLocatedNames() { Located.clear(); }

}  // namespace host
