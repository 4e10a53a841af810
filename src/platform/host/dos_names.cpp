// Case-insensitive lookup of DOS names. Every directory component is looked
// up the same way, so `DATA\Famous.qot` finds data/FAMOUS.QOT. The exact name
// is tried first with one stat, so the usual case costs no directory scan.
#include "platform/host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/host/dos_errors.h"

namespace host {
namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// Glob matching with one backtrack point: the last `*` seen absorbs one more
// character whenever the rest fails to match.
bool GlobMatches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

DosName SplitDosName(std::string_view dosName) {
  dosName = dosName.substr(0, dosName.find('\0'));
  DosName parts;
  parts.directory.reserve(dosName.size());
  for (char c : dosName) parts.directory.push_back(c == '\\' ? '/' : c);
  const std::size_t cut = parts.directory.rfind('/');
  if (cut == std::string::npos) {
    parts.name = std::move(parts.directory);
    parts.directory.clear();
  } else {
    parts.name = parts.directory.substr(cut + 1);
    parts.directory.resize(cut + 1);
  }
  return parts;
}

bool WildcardMatches(std::string_view pattern, std::string_view name) {
  if (GlobMatches(pattern, name)) return true;
  constexpr std::string_view AnyExtension = ".*";
  return pattern.size() >= AnyExtension.size() && pattern.ends_with(AnyExtension) &&
         name.find('.') == std::string_view::npos &&
         GlobMatches(pattern.substr(0, pattern.size() - AnyExtension.size()), name);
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
    start = end + 1;
    if (component.empty()) continue;
    std::string entry(component);
    if (component != "." && component != "..") {
      std::optional<std::string> found = FindEntryIgnoringCase(hostPath, component);
      if (!found) return platform::dos_error::PathNotFound;
      entry = std::move(*found);
    }
    hostPath += entry;
    if (!IsDirectory(hostPath)) return platform::dos_error::PathNotFound;
    hostPath += '/';
  }
  return 0;
}

std::optional<std::string> FindEntryIgnoringCase(const std::string& hostDirectory,
                                                 std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string exact = hostDirectory + std::string(name);
  struct stat info {};
  if (::lstat(exact.c_str(), &info) == 0) return std::string(name);

  std::optional<std::string> best;
  ForEachEntry(hostDirectory, [&](std::string_view candidate) {
    if (EqualIgnoringCase(candidate, name) && (!best || candidate < *best))
      best = std::string(candidate);
    return true;
  });
  return best;
}

void ForEachEntry(const std::string& hostDirectory,
                  const std::function<bool(std::string_view name)>& visit) {
  DIR* dir = ::opendir(hostDirectory.empty() ? "." : hostDirectory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir))
    if (!visit(entry->d_name)) break;
  ::closedir(dir);
}

}  // namespace host
