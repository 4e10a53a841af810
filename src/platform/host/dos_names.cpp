// SPDX-License-Identifier: MIT
// The lookup of DOS names on the host. Every directory component is looked
// up the same way, so `DATA\Famous.qot` finds data/FAMOUS.QOT. The exact name
// is tried first with one stat, so the usual case costs no directory scan.
#include "platform/host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "platform/devices/dos_file_names.h"
#include "platform/host/dos_errors.h"

namespace host {
namespace {

// Follows symbolic links, so a link to a directory counts as one; a failed stat reads as false.
bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

DosName SplitDosName(std::string_view dosName) {
  // Without a NUL, find gives npos and substr keeps the whole name.
  dosName = dosName.substr(0, dosName.find('\0'));
  DosName parts;
  parts.directory.reserve(dosName.size());
  for (char c : dosName) parts.directory.push_back(c == '\\' ? '/' : c);
  const std::size_t cut = parts.directory.rfind('/');
  if (cut == std::string::npos) {
    parts.name = std::move(parts.directory);
    // A moved-from string holds an unspecified value; clearing it makes the directory part
    // reliably empty.
    parts.directory.clear();
  } else {
    // The name is copied out before the resize cuts it off: `DATA\Famous.qot` has its cut at 4,
    // giving `DATA/` and `Famous.qot`.
    parts.name = parts.directory.substr(cut + 1);
    parts.directory.resize(cut + 1);
  }
  return parts;
}

platform::DosError ResolveDirectory(std::string_view directory, std::string& hostPath) {
  hostPath.clear();
  std::size_t start = 0;
  if (!directory.empty() && directory.front() == '/') {
    hostPath = "/";
    start = 1;
  }
  while (start < directory.size()) {
    std::size_t end = directory.find('/', start);
    if (end == std::string_view::npos) end = directory.size();
    const std::string_view component = directory.substr(start, end - start);
    // May land one past the end after the last component, which the loop condition accepts.
    start = end + 1;
    // Doubled and trailing separators give empty components, which add nothing to the path.
    if (component.empty()) continue;
    std::string entry(component);
    if (component != "." && component != "..") {
      std::optional<std::string> found = EntryReached(hostPath, component);
      if (!found) return platform::dos_error::PathNotFound;
      entry = std::move(*found);
    }
    hostPath += entry;
    // On failure hostPath is left holding the part walked so far, so callers use it only when the
    // result is 0.
    if (!IsDirectory(hostPath)) return platform::dos_error::PathNotFound;
    hostPath += '/';
  }
  return 0;
}

std::optional<std::string> EntryReached(const std::string& hostDirectory, std::string_view name) {
  if (name.empty() || devices::HasDosWildcard(name)) return std::nullopt;
  const std::string exact = hostDirectory + std::string(name);
  struct stat info {};
  // lstat does not follow links, so a dangling link is reached here by its exact name, and the
  // failure shows up when the path is used.
  if (::lstat(exact.c_str(), &info) == 0) return std::string(name);

  std::vector<std::string> names;
  // Each name is copied because the view points into readdir's entry, which a later readdir may
  // overwrite.
  ForEachEntry(hostDirectory, [&](std::string_view candidate) {
    if (candidate != "." && candidate != "..") names.emplace_back(candidate);
    return true;
  });
  const std::optional<std::size_t> reached = devices::EntryOpenedBy(name, names);
  if (!reached) return std::nullopt;
  return names[*reached];
}

void ForEachEntry(const std::string& hostDirectory,
                  const std::function<bool(std::string_view name)>& visit) {
  // opendir fails on an empty path, so the current directory needs its explicit name.
  DIR* dir = ::opendir(hostDirectory.empty() ? "." : hostDirectory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir))
    if (!visit(entry->d_name)) break;
  ::closedir(dir);
}

}  // namespace host
